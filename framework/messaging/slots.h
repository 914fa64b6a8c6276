#pragma once
// Messaging's records: slot numbers of the vetoes, channels and connections
// (see core/slots.h for the rule).

namespace fw {

// VetoRecord: one entry of QV_VETOS.
namespace veto {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kType = 4;
inline constexpr int kCircuit = 5;
inline constexpr int kBranch = 6;
inline constexpr int kResistance = 7;
inline constexpr int kSlots = 7;
}  // namespace veto

// ChannelRecord: one entry of QV_CHANNELS.
namespace channel {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kType = 4;
inline constexpr int kAtom = 5;
inline constexpr int kShell = 6;
inline constexpr int kSubshell = 7;
inline constexpr int kSlots = 7;
}  // namespace channel

// ConnectionRecord: one entry of QV_CONNECTIONS. QV_CONSET(value, k) writes
// slot kType + k.
namespace connection {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kType = 4;
inline constexpr int kInputChannel = 5;
inline constexpr int kOutputChannel = 6;
inline constexpr int kFurther1 = 7;
inline constexpr int kFurther2 = 8;
inline constexpr int kAtom = 9;
inline constexpr int kShell = 10;
inline constexpr int kSubshell = 11;
inline constexpr int kElectron = 12;
inline constexpr int kTargets = 13;
inline constexpr int kSlots = 13;
}  // namespace connection

}  // namespace fw
