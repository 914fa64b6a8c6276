// The data store's records as the data constructors define them: atoms,
// shells, subshells and electrons in data mode, vessels and their atoms in
// vessel mode, reaction items.
#include "framework/data/records.h"

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/data_reports.h"

namespace fw {

rt::Value define_named(std::string_view table, int counter_slot, const rt::Value& name) {
  rt::Value id = next_id(counter_slot);
  table_append(table, rt::Value::array({current_server_index(), id, name}));
  return id;
}

void define_atom(const rt::Value& name) { report_atom(name, define_named(global::kAtoms, srv::kLastAtomId, name)); }

// A shell before any atom of its server gets atom id 0 and is kept all the same.
void define_shell(const rt::Value& name) {
  rt::Value id = next_id(srv::kLastShellId);
  rt::Value atom_id = server_slot(srv::kLastAtomId);
  table_append(global::kShells, rt::Value::array({current_server_index(), atom_id, id, name}));
  report_shell(atom_id, id, name);
}

void define_subshell(const rt::Value& name) {
  rt::Value id = next_id(srv::kLastSubshellId);
  rt::Value atom_id = server_slot(srv::kLastAtomId);
  rt::Value shell_id = server_slot(srv::kLastShellId);
  table_append(global::kSubshells, rt::Value::array({current_server_index(), atom_id, shell_id, id, name}));
  report_subshell(atom_id, shell_id, id, name);
}

void define_electron(const rt::Value& name, const rt::Value& type, const rt::Value& value) {
  rt::Value id = next_id(srv::kLastElectronId);
  rt::Value atom_id = server_slot(srv::kLastAtomId);
  rt::Value shell_id = server_slot(srv::kLastShellId);
  rt::Value subshell_id = server_slot(srv::kLastSubshellId);
  table_append(global::kElectrons,
               rt::Value::array({current_server_index(), atom_id, shell_id, subshell_id, id, type, name, value}));
  report_electron(atom_id, shell_id, subshell_id, id, type, name);
}

// The vessel mode of QV_NEWVESSEL: a new vessel of the current server.
// Its id is the server's vessel counter raised by one; the atoms that
// follow in vessel mode belong to it.
void define_vessel(const rt::Value& name) {
  report_vessel(name, define_named(global::kVessels, srv::kLastVesselId, name));
}

// Atoms of a vessel, as QV_NEWATOM adds them in vessel mode.
// The vessel is the server's most recently defined one (vessel id 0, never
// listed, before its first).
void add_atom_to_vessel(const rt::Value& name) {
  rt::Value vessel_id = server_slot(srv::kLastVesselId);
  table_append(global::kVesselAtoms, rt::Value::array({current_server_index(), vessel_id, name}));
  report_vessel_atom(name, vessel_id);
}

// Items of a reaction: made by QV_NEWRITEM directly, and by the data
// constructors in reaction mode (QV_FLAG2 2).
// No flag is consulted; the item belongs to the server's most recently
// defined reaction (id 0 before its first).
void QV_NEWRITEM(const rt::Value& name, const rt::Value& type) {
  rt::Value reaction_id = server_slot(srv::kLastReactionId);
  table_append(global::kReactionItems, rt::Value::array({current_server_index(), reaction_id, type, name}));
  report_reaction_item(type, name, reaction_id);
}

}  // namespace fw
