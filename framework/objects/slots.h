#pragma once
// The object layer's records: slot numbers of classes and objects (see
// core/slots.h for the rule).

namespace fw {

// ClassRecord: one entry of QV_CLASSES.
namespace klass {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kParent = 4;
inline constexpr int kAttributes = 5;  // atom:shell:subshell
inline constexpr int kMethods = 6;     // circuit\branch
inline constexpr int kSlots = 6;
}  // namespace klass

// ObjectRecord: one entry of QV_OBJECTS, and AttributeEntry, one element of
// its attribute list.
namespace object {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kClassName = 4;
inline constexpr int kClassId = 5;
inline constexpr int kAttributeList = 6;
inline constexpr int kSlots = 6;
inline constexpr int kEntryName = 1;
inline constexpr int kEntryKind = 2;
inline constexpr int kEntrySize = 3;  // always 50; nothing reads it
inline constexpr int kEntryValue = 4;
inline constexpr int kEntrySlots = 4;
}  // namespace object

}  // namespace fw
