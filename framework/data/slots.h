#pragma once
// The data store's records: slot numbers of the atoms, shells, subshells,
// electrons, vessels, reactions and virtual data files (see core/slots.h for
// the rule).

namespace fw {

// AtomRecord: one entry of QV_ATOMS.
namespace atom {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kSlots = 3;
}  // namespace atom

// ShellRecord: one entry of QV_SHELLS.
namespace shell {
inline constexpr int kServer = 1;
inline constexpr int kAtomId = 2;
inline constexpr int kId = 3;
inline constexpr int kName = 4;
inline constexpr int kSlots = 4;
}  // namespace shell

// SubshellRecord: one entry of QV_SUBSHELLS.
namespace subshell {
inline constexpr int kServer = 1;
inline constexpr int kAtomId = 2;
inline constexpr int kShellId = 3;
inline constexpr int kId = 4;
inline constexpr int kName = 5;
inline constexpr int kSlots = 5;
}  // namespace subshell

// ElectronRecord: one entry of QV_VARS.
namespace electron {
inline constexpr int kServer = 1;
inline constexpr int kAtomId = 2;
inline constexpr int kShellId = 3;
inline constexpr int kSubshellId = 4;
inline constexpr int kId = 5;
inline constexpr int kType = 6;
inline constexpr int kName = 7;
inline constexpr int kValue = 8;
inline constexpr int kSlots = 8;
// Electron types (slot 6).
inline constexpr int kVariable = 1;
inline constexpr int kDataBlock = 2;
inline constexpr int kReference = 3;
}  // namespace electron

// VesselRecord: one entry of QV_VESSELS.
namespace vessel {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kSlots = 3;
}  // namespace vessel

// VesselAtomRecord: one entry of QV_VSATOMS.
namespace vessel_atom {
inline constexpr int kServer = 1;
inline constexpr int kVesselId = 2;
inline constexpr int kAtomName = 3;
inline constexpr int kSlots = 3;
}  // namespace vessel_atom

// ReactionRecord: one entry of QV_REACTIONS.
namespace reaction {
inline constexpr int kServer = 1;
inline constexpr int kId = 2;
inline constexpr int kName = 3;
inline constexpr int kSlots = 3;
}  // namespace reaction

// ReactionItemRecord: one entry of QV_RITEMS.
namespace reaction_item {
inline constexpr int kServer = 1;
inline constexpr int kReactionId = 2;
inline constexpr int kType = 3;
inline constexpr int kName = 4;
inline constexpr int kSlots = 4;
// Item types (slot 3).
inline constexpr int kVessel = 1;
inline constexpr int kAtom = 2;
inline constexpr int kShell = 3;
inline constexpr int kSubshell = 4;
}  // namespace reaction_item

// VirtualDataFileRecord (QV_VDFSA), AreaEntry (QV_AREAS) and FieldEntry
// (the open data file's field list, QV_SYSMEM slot 9).
namespace data_file {
inline constexpr int kName = 1;
inline constexpr int kDetailsAtom = 2;
inline constexpr int kDetailsShell = 3;
inline constexpr int kDetailsSubshell = 4;
inline constexpr int kDataAtom = 5;
inline constexpr int kDataShell = 6;
inline constexpr int kDataSubshell = 7;
inline constexpr int kSlots = 7;
}  // namespace data_file

namespace area {
inline constexpr int kNumber = 1;
inline constexpr int kFileName = 2;
inline constexpr int kSlots = 2;
}  // namespace area

namespace field {
inline constexpr int kName = 1;
inline constexpr int kType = 2;
inline constexpr int kLength = 3;
inline constexpr int kSlots = 3;
}  // namespace field

}  // namespace fw
