#pragma once
// The mode flags QV_FLAG, QV_FLAG2 and QV_FLAG3: numbers a framework program
// sets to decide what the shared constructors define. They start at 0, when
// no constructor defines anything, and are compared for equality (QV_FLAG
// also as below kStoreOff).
namespace fw::mode {

// QV_FLAG: the data constructors.
inline constexpr int kData = 1;         // atoms, shells, subshells, electrons
inline constexpr int kVesselAtoms = 2;  // atoms join the server's last vessel
inline constexpr int kStoreOff = 4;     // from here up no data constructor acts

// QV_FLAG2: definitions or reaction items.
inline constexpr int kDefinitions = 1;  // data and vessel definitions
inline constexpr int kReactionItems = 2;
inline constexpr int kNeither = 3;

// QV_FLAG3: the code constructors, and the names of messaging's records.
inline constexpr int kNoCode = 1;          // the code constructors do nothing
inline constexpr int kCode = 2;            // circuits, branches and resistances
inline constexpr int kVetoAndChannel = 3;  // the current veto's and channel's names
inline constexpr int kConnection = 4;      // the current connection's names

}  // namespace fw::mode
