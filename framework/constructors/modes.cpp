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

// What the rows of reaction items and of messaging's names run.
using fw::msg::SubshellName;
using fw::msg::VetoName;
template <int ItemType>
void add_reaction_item(const Value& name) {
  QV_NEWRITEM(name, Value(ItemType));
}
template <SubshellName Which>
void name_channel(const Value& name) {
  fw::msg::name_channel(Which, name);
}
template <SubshellName Which>
void name_connection(const Value& name) {
  fw::msg::name_connection(Which, name);
}
template <VetoName Which>
void name_veto(const Value& name) {
  fw::msg::name_veto(Which, name);
}

// QV_NEWATOM(name). Its last rows, the channel's and the connection's atom
// name, are messaging's.
const NameModes kNewAtom[] = {
    {"data", [](const Flags& f) { return defining(f) && f.flag == mode::kData; }, define_atom},
    {"vessel", [](const Flags& f) { return defining(f) && f.flag == mode::kVesselAtoms; }, add_atom_to_vessel},
    {"reaction", making_reaction_items, add_reaction_item<reaction_item::kAtom>},
    {"channel", naming_veto_or_channel, name_channel<SubshellName::Atom>},
    {"connection", naming_connection, name_connection<SubshellName::Atom>},
};

// QV_NEWSHELL(name): with QV_FLAG 1 and QV_FLAG2 2 both a shell and a shell
// item. Its last rows, the channel's and the connection's shell name, are
// messaging's.
const NameModes kNewShell[] = {
    {"data", [](const Flags& f) { return store_on(f) && f.flag == mode::kData; }, define_shell},
    {"reaction", making_reaction_items, add_reaction_item<reaction_item::kShell>},
    {"channel", naming_veto_or_channel, name_channel<SubshellName::Shell>},
    {"connection", naming_connection, name_connection<SubshellName::Shell>},
};

// QV_NEWSUBSHELL(name): QV_FLAG2 is not consulted (a subshell item is made
// only by QV_NEWRITEM). Its last rows, the channel's and the connection's
// subshell name, are messaging's.
const NameModes kNewSubshell[] = {
    {"data", [](const Flags& f) { return f.flag == mode::kData; }, define_subshell},
    {"channel", naming_veto_or_channel, name_channel<SubshellName::Subshell>},
    {"connection", naming_connection, name_connection<SubshellName::Subshell>},
};

// QV_NEWVAR(name, type, value): QV_FLAG2 and QV_FLAG3 are not consulted.
const Mode<const Value&, const Value&, const Value&> kNewVar[] = {
    {"data", [](const Flags& f) { return f.flag == mode::kData; }, define_electron},
};

// QV_NEWVESSEL(name): QV_FLAG3 is not consulted.
const NameModes kNewVessel[] = {
    {"vessel", defining, define_vessel},
    {"reaction", making_reaction_items, add_reaction_item<reaction_item::kVessel>},
};

// QV_NEWCIRCUIT(name), QV_NEWBRANCH(name), QV_NRESIS(name), QV_MRESIS(address):
// QV_FLAG3 alone; the connection mode names nothing here.
template <void (*Define)(const Value&), VetoName Which>
constexpr NameModes kCodeModes[] = {
    {"code", making_code, Define},
    {"veto", naming_veto_or_channel, name_veto<Which>},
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

void QV_NEWCIRCUIT(const Value& name) { run_modes(kCodeModes<define_circuit, VetoName::Circuit>, name); }
void QV_NEWBRANCH(const Value& name) { run_modes(kCodeModes<define_branch, VetoName::Branch>, name); }
void QV_NRESIS(const Value& name) { run_modes(kCodeModes<define_resistance, VetoName::Resistance>, name); }
void QV_MRESIS(const Value& address) { run_modes(kCodeModes<set_main_resistance, VetoName::Resistance>, address); }

}  // namespace fw
