#pragma once
// Messaging's records: slot numbers of the vetoes, channels and connections
// (see core/slots.h for the rule).

namespace fw {

// VetoRecord: one entry of QV_VETOS.
namespace veto {
enum Slot : int { kServer = 1, kId = 2, kName = 3, kType = 4, kCircuit = 5, kBranch = 6, kResistance = 7, kSlots = 7 };
}  // namespace veto

// ChannelRecord: one entry of QV_CHANNELS.
namespace channel {
enum Slot : int { kServer = 1, kId = 2, kName = 3, kType = 4, kAtom = 5, kShell = 6, kSubshell = 7, kSlots = 7 };
}  // namespace channel

// ConnectionRecord: one entry of QV_CONNECTIONS. QV_CONSET(value, k) writes
// slot kType + k.
namespace connection {
enum Slot : int {
  kServer = 1,
  kId = 2,
  kName = 3,
  kType = 4,
  kInputChannel = 5,
  kOutputChannel = 6,
  kFurther1 = 7,
  kFurther2 = 8,
  kAtom = 9,
  kShell = 10,
  kSubshell = 11,
  kElectron = 12,
  kTargets = 13,
  kSlots = 13
};
}  // namespace connection

}  // namespace fw
