#pragma once
// The object layer's records: slot numbers of classes and objects (see
// core/slots.h for the rule).

namespace fw {

// ClassRecord: one entry of QV_CLASSES.
namespace klass {
// kAttributes atom:shell:subshell; kMethods circuit\branch.
enum Slot : int { kServer = 1, kId = 2, kName = 3, kParent = 4, kAttributes = 5, kMethods = 6 };
}  // namespace klass

// ObjectRecord: one entry of QV_OBJECTS, and AttributeEntry, one element of
// its attribute list.
namespace object {
enum Slot : int { kServer = 1, kId = 2, kName = 3, kClassName = 4, kClassId = 5, kAttributeList = 6 };
// kEntrySize always 50; nothing reads it.
enum Entry : int { kEntryName = 1, kEntryKind = 2, kEntrySize = 3, kEntryValue = 4 };
}  // namespace object

}  // namespace fw
