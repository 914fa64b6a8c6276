#pragma once
// The data store's records: slot numbers of the atoms, shells, subshells,
// electrons, vessels, reactions and virtual data files (see core/slots.h for
// the rule).

namespace fw {

// AtomRecord: one entry of QV_ATOMS.
namespace atom {
enum Slot : int { kServer = 1, kId = 2, kName = 3 };
}  // namespace atom

// ShellRecord: one entry of QV_SHELLS.
namespace shell {
enum Slot : int { kServer = 1, kAtomId = 2, kId = 3, kName = 4 };
}  // namespace shell

// SubshellRecord: one entry of QV_SUBSHELLS.
namespace subshell {
enum Slot : int { kServer = 1, kAtomId = 2, kShellId = 3, kId = 4, kName = 5 };
}  // namespace subshell

// ElectronRecord: one entry of QV_VARS.
namespace electron {
enum Slot : int { kServer = 1, kAtomId = 2, kShellId = 3, kSubshellId = 4, kId = 5, kType = 6, kName = 7, kValue = 8 };
// Electron types (slot 6).
inline constexpr int kVariable = 1;
inline constexpr int kDataBlock = 2;
inline constexpr int kReference = 3;
}  // namespace electron

// VesselRecord: one entry of QV_VESSELS.
namespace vessel {
enum Slot : int { kServer = 1, kId = 2, kName = 3 };
}  // namespace vessel

// VesselAtomRecord: one entry of QV_VSATOMS.
namespace vessel_atom {
enum Slot : int { kServer = 1, kVesselId = 2, kAtomName = 3 };
}  // namespace vessel_atom

// ReactionRecord: one entry of QV_REACTIONS.
namespace reaction {
enum Slot : int { kServer = 1, kId = 2, kName = 3 };
}  // namespace reaction

// ReactionItemRecord: one entry of QV_RITEMS.
namespace reaction_item {
enum Slot : int { kServer = 1, kReactionId = 2, kType = 3, kName = 4 };
// Item types (slot 3).
inline constexpr int kVessel = 1;
inline constexpr int kAtom = 2;
inline constexpr int kShell = 3;
inline constexpr int kSubshell = 4;
}  // namespace reaction_item

// VirtualDataFileRecord (QV_VDFSA) and FieldEntry (the open data file's
// field list, QV_SYSMEM slot 9). An AreaEntry of QV_AREAS is {area number,
// file name}; nothing reads it by slot.
namespace data_file {
enum Slot : int {
  kName = 1,
  kDetailsAtom = 2,
  kDetailsShell = 3,
  kDetailsSubshell = 4,
  kDataAtom = 5,
  kDataShell = 6,
  kDataSubshell = 7
};
}  // namespace data_file

namespace field {
enum Slot : int { kName = 1, kType = 2, kLength = 3 };
}  // namespace field

}  // namespace fw
