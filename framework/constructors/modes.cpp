// The mode table of every shared constructor. A row names the mode, the
// flags that select it and the function of the layer that owns it:
//   code        framework/ (the circuit runtime's code model)
//   data, vessel, reaction
//               framework/data/ (the data store)
//   veto, channel, connection
//               framework/messaging/
// The flags are numbers compared for equality.
#include "framework/constructors/constructors.h"
#include "framework/constructors/mode_table.h"
#include "framework/core/code_model.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/records.h"
#include "framework/data/slots.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/modes.h"

namespace fw {

Flags mode_flags() {
  return {flag_number(global::kFlag), flag_number(global::kFlag2), flag_number(global::kFlag3)};
}

namespace {

using rt::Value;
using NameModes = Mode<const Value&>;

// QV_NEWATOM(name). Step 2, the channel's and the connection's atom name
// (QV_FLAG3 3 and 4), is messaging's.
const NameModes kNewAtom[] = {
    {"data", [](const Flags& f) { return f.flag < 4 && f.flag2 == 1 && f.flag == 1; }, define_atom},
    {"vessel", [](const Flags& f) { return f.flag < 4 && f.flag2 == 1 && f.flag == 2; }, add_atom_to_vessel},
    {"reaction", [](const Flags& f) { return f.flag < 4 && f.flag2 == 2; },
     [](const Value& name) { QV_NEWRITEM(name, Value(reaction_item::kAtom)); }},
    {"channel", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& name) { fw::msg::name_channel(fw::msg::SubshellName::Atom, name); }},
    {"connection", [](const Flags& f) { return f.flag3 == 4; },
     [](const Value& name) { fw::msg::name_connection(fw::msg::SubshellName::Atom, name); }},
};

// QV_NEWSHELL(name): with QV_FLAG 1 and QV_FLAG2 2 both a shell and a shell
// item. Step 2, the channel's and the connection's shell name (QV_FLAG3 3
// and 4), is messaging's.
const NameModes kNewShell[] = {
    {"data", [](const Flags& f) { return f.flag < 4 && f.flag == 1; }, define_shell},
    {"reaction", [](const Flags& f) { return f.flag < 4 && f.flag2 == 2; },
     [](const Value& name) { QV_NEWRITEM(name, Value(reaction_item::kShell)); }},
    {"channel", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& name) { fw::msg::name_channel(fw::msg::SubshellName::Shell, name); }},
    {"connection", [](const Flags& f) { return f.flag3 == 4; },
     [](const Value& name) { fw::msg::name_connection(fw::msg::SubshellName::Shell, name); }},
};

// QV_NEWSUBSHELL(name): QV_FLAG2 is not consulted (a subshell item is made
// only by QV_NEWRITEM). Step 2, the channel's and the connection's subshell
// name (QV_FLAG3 3 and 4), is messaging's.
const NameModes kNewSubshell[] = {
    {"data", [](const Flags& f) { return f.flag == 1; }, define_subshell},
    {"channel", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& name) { fw::msg::name_channel(fw::msg::SubshellName::Subshell, name); }},
    {"connection", [](const Flags& f) { return f.flag3 == 4; },
     [](const Value& name) { fw::msg::name_connection(fw::msg::SubshellName::Subshell, name); }},
};

// QV_NEWVAR(name, type, value): QV_FLAG2 and QV_FLAG3 are not consulted.
const Mode<const Value&, const Value&, const Value&> kNewVar[] = {
    {"data", [](const Flags& f) { return f.flag == 1; }, define_electron},
};

// QV_NEWVESSEL(name): QV_FLAG3 is not consulted.
const NameModes kNewVessel[] = {
    {"vessel", [](const Flags& f) { return f.flag < 4 && f.flag2 == 1; }, define_vessel},
    {"reaction", [](const Flags& f) { return f.flag < 4 && f.flag2 == 2; },
     [](const Value& name) { QV_NEWRITEM(name, Value(reaction_item::kVessel)); }},
};

// QV_NEWCIRCUIT(name), QV_NEWBRANCH(name), QV_NRESIS(name), QV_MRESIS(address):
// QV_FLAG3 alone; 4 (connection mode) names nothing here.
const NameModes kNewCircuit[] = {
    {"code", [](const Flags& f) { return f.flag3 == kCodeCreationMode; }, define_circuit},
    {"veto", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& name) { fw::msg::name_veto(fw::msg::VetoName::Circuit, name); }},
};

const NameModes kNewBranch[] = {
    {"code", [](const Flags& f) { return f.flag3 == kCodeCreationMode; }, define_branch},
    {"veto", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& name) { fw::msg::name_veto(fw::msg::VetoName::Branch, name); }},
};

const NameModes kNewResistance[] = {
    {"code", [](const Flags& f) { return f.flag3 == kCodeCreationMode; }, define_resistance},
    {"veto", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& name) { fw::msg::name_veto(fw::msg::VetoName::Resistance, name); }},
};

const NameModes kMainResistance[] = {
    {"code", [](const Flags& f) { return f.flag3 == kCodeCreationMode; }, set_main_resistance},
    {"veto", [](const Flags& f) { return f.flag3 == 3; },
     [](const Value& address) { fw::msg::name_veto(fw::msg::VetoName::Resistance, address); }},
};

}  // namespace

void QV_NEWATOM(const Value& name) { run_modes(kNewAtom, name); }
void QV_NEWSHELL(const Value& name) { run_modes(kNewShell, name); }
void QV_NEWSUBSHELL(const Value& name) { run_modes(kNewSubshell, name); }

// How the passed arguments are counted: the procedure takes the call's
// argument list, whose count is the number of arguments the caller passed,
// an empty one included ("QV_NEWVAR('X', 1, )" passes three). Exactly two
// store the text "NULL"; three or more store the third as passed, the empty
// value too (a fourth and later are ignored); one (or none) leaves the type
// and the value empty.
void QV_NEWVAR(rt::Args& args) {
  Value value = args.count() == 2 ? Value("NULL") : args[3];
  run_modes(kNewVar, args[1], args[2], value);
}

void QV_NEWVESSEL(const Value& name) { run_modes(kNewVessel, name); }

void QV_NEWCIRCUIT(const Value& name) { run_modes(kNewCircuit, name); }
void QV_NEWBRANCH(const Value& name) { run_modes(kNewBranch, name); }
void QV_NRESIS(const Value& name) { run_modes(kNewResistance, name); }
void QV_MRESIS(const Value& address) { run_modes(kMainResistance, address); }

}  // namespace fw
