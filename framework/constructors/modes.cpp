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
#include "framework/core/mode_flags.h"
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

// The conditions the rows share.
bool store_on(const Flags& f) { return f.flag < mode::kStoreOff; }
bool defining(const Flags& f) { return store_on(f) && f.flag2 == mode::kDefinitions; }
bool making_reaction_items(const Flags& f) { return store_on(f) && f.flag2 == mode::kReactionItems; }
bool making_code(const Flags& f) { return f.flag3 == mode::kCode; }
bool naming_veto_or_channel(const Flags& f) { return f.flag3 == mode::kVetoAndChannel; }
bool naming_connection(const Flags& f) { return f.flag3 == mode::kConnection; }

// QV_NEWATOM(name). Its last rows, the channel's and the connection's atom
// name, are messaging's.
const NameModes kNewAtom[] = {
    {"data", [](const Flags& f) { return defining(f) && f.flag == mode::kData; }, define_atom},
    {"vessel", [](const Flags& f) { return defining(f) && f.flag == mode::kVesselAtoms; }, add_atom_to_vessel},
    {"reaction", making_reaction_items, [](const Value& name) { QV_NEWRITEM(name, Value(reaction_item::kAtom)); }},
    {"channel", naming_veto_or_channel,
     [](const Value& name) { fw::msg::name_channel(fw::msg::SubshellName::Atom, name); }},
    {"connection", naming_connection,
     [](const Value& name) { fw::msg::name_connection(fw::msg::SubshellName::Atom, name); }},
};

// QV_NEWSHELL(name): with QV_FLAG 1 and QV_FLAG2 2 both a shell and a shell
// item. Its last rows, the channel's and the connection's shell name, are
// messaging's.
const NameModes kNewShell[] = {
    {"data", [](const Flags& f) { return store_on(f) && f.flag == mode::kData; }, define_shell},
    {"reaction", making_reaction_items, [](const Value& name) { QV_NEWRITEM(name, Value(reaction_item::kShell)); }},
    {"channel", naming_veto_or_channel,
     [](const Value& name) { fw::msg::name_channel(fw::msg::SubshellName::Shell, name); }},
    {"connection", naming_connection,
     [](const Value& name) { fw::msg::name_connection(fw::msg::SubshellName::Shell, name); }},
};

// QV_NEWSUBSHELL(name): QV_FLAG2 is not consulted (a subshell item is made
// only by QV_NEWRITEM). Its last rows, the channel's and the connection's
// subshell name, are messaging's.
const NameModes kNewSubshell[] = {
    {"data", [](const Flags& f) { return f.flag == mode::kData; }, define_subshell},
    {"channel", naming_veto_or_channel,
     [](const Value& name) { fw::msg::name_channel(fw::msg::SubshellName::Subshell, name); }},
    {"connection", naming_connection,
     [](const Value& name) { fw::msg::name_connection(fw::msg::SubshellName::Subshell, name); }},
};

// QV_NEWVAR(name, type, value): QV_FLAG2 and QV_FLAG3 are not consulted.
const Mode<const Value&, const Value&, const Value&> kNewVar[] = {
    {"data", [](const Flags& f) { return f.flag == mode::kData; }, define_electron},
};

// QV_NEWVESSEL(name): QV_FLAG3 is not consulted.
const NameModes kNewVessel[] = {
    {"vessel", defining, define_vessel},
    {"reaction", making_reaction_items, [](const Value& name) { QV_NEWRITEM(name, Value(reaction_item::kVessel)); }},
};

// QV_NEWCIRCUIT(name), QV_NEWBRANCH(name), QV_NRESIS(name), QV_MRESIS(address):
// QV_FLAG3 alone; the connection mode names nothing here.
const NameModes kNewCircuit[] = {
    {"code", making_code, define_circuit},
    {"veto", naming_veto_or_channel, [](const Value& name) { fw::msg::name_veto(fw::msg::VetoName::Circuit, name); }},
};

const NameModes kNewBranch[] = {
    {"code", making_code, define_branch},
    {"veto", naming_veto_or_channel, [](const Value& name) { fw::msg::name_veto(fw::msg::VetoName::Branch, name); }},
};

const NameModes kNewResistance[] = {
    {"code", making_code, define_resistance},
    {"veto", naming_veto_or_channel,
     [](const Value& name) { fw::msg::name_veto(fw::msg::VetoName::Resistance, name); }},
};

const NameModes kMainResistance[] = {
    {"code", making_code, set_main_resistance},
    {"veto", naming_veto_or_channel,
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
