// Atoms, shells, subshells and electrons as the data constructors define
// them in data mode.
#include "framework/data/records.h"

#include "framework/data/data_reports.h"
#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

namespace {

// Raises the current server's counter in that slot and returns the new id.
rt::Value next_id(int counter_slot) {
  rt::Value id(server_slot(counter_slot).number() + 1);
  set_server_slot(counter_slot, id);
  return id;
}

}  // namespace

void define_atom(const rt::Value& name) {
  rt::Value id = next_id(srv::kLastAtomId);
  table_append(global::kAtoms, rt::Value::array({current_server_index(), id, name}));
  report_atom(name, id);
}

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

}  // namespace fw
