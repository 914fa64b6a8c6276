// Selecting circuits and branches of the current server by name, switching
// them, and what the firing loop is working on. A selection is a position in
// the global table, kept per server (ServerRecord slots 19 and 20), and stays
// in force until it is replaced or ended.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"

namespace fw {

namespace {

size_t position(int selection_slot) {
  rt::Value p = server_slot(selection_slot);
  return p.is_number() && p.number() >= 1 ? static_cast<size_t>(p.number()) : 0;
}

rt::Value selected(std::string_view table, int selection_slot) {
  size_t p = position(selection_slot);
  return p ? table_at(table, p) : rt::Value();
}

void set_selected(std::string_view table, int selection_slot, int n, const rt::Value& v) {
  rt::Value record = selected(table, selection_slot);
  if (record.is_array()) set_slot(record, n, v);
}

rt::Value selected_circuit() { return selected(global::kCircuits, srv::kSelectedCircuit); }
rt::Value selected_branch() { return selected(global::kBranches, srv::kSelectedBranch); }

}  // namespace

// The first circuit of the current server whose name matches, trimmed and
// upper-cased; no match keeps the earlier selection.
void QV_WCIRCUIT(const rt::Value& name) {
  rt::ArrayRef circuits = table_of(global::kCircuits);
  if (!circuits) return;
  std::string wanted = folded(name);
  for (size_t i = 0; i < circuits->size(); ++i) {
    rt::Value c = (*circuits)[i];
    if (owned_by_current(c) && folded(slot(c, circuit::kName)) == wanted) {
      set_server_slot(srv::kSelectedCircuit, rt::Value(i + 1));
      return;
    }
  }
}

void QV_SMRES(const rt::Value& address) { set_selected(global::kCircuits, srv::kSelectedCircuit, circuit::kMainResistance, address); }
void QV_SMSON() { set_selected(global::kCircuits, srv::kSelectedCircuit, circuit::kSwitch, rt::Value("ON")); }
void QV_SMSOFF() { set_selected(global::kCircuits, srv::kSelectedCircuit, circuit::kSwitch, rt::Value("OFF")); }
// Ending the circuit selection leaves the branch selection in force.
void QV_EWCIRCUIT() { set_server_slot(srv::kSelectedCircuit, rt::Value(0)); }

// Only a branch of the selected circuit is taken.
void QV_WBRANCH(const rt::Value& name) {
  rt::Value c = selected_circuit();
  if (!c.is_array()) return;
  rt::Value circuit_id = slot(c, circuit::kId);
  rt::ArrayRef branches = table_of(global::kBranches);
  if (!branches) return;
  std::string wanted = folded(name);
  for (size_t i = 0; i < branches->size(); ++i) {
    rt::Value b = (*branches)[i];
    if (owned_by_current(b) && same_number(slot(b, branch::kCircuitId), circuit_id) &&
        folded(slot(b, branch::kName)) == wanted) {
      set_server_slot(srv::kSelectedBranch, rt::Value(i + 1));
      return;
    }
  }
}

void QV_SSON() { set_selected(global::kBranches, srv::kSelectedBranch, branch::kSwitch, rt::Value("ON")); }
void QV_SSOFF() { set_selected(global::kBranches, srv::kSelectedBranch, branch::kSwitch, rt::Value("OFF")); }
void QV_SPARALLEL(const rt::Value& value) { set_selected(global::kBranches, srv::kSelectedBranch, branch::kParallel, value); }

rt::Value QV_GBSS() {
  rt::Value b = selected_branch();
  return b.is_array() ? slot(b, branch::kSwitch) : rt::Value();
}

rt::Value QV_GPARALLEL() {
  rt::Value b = selected_branch();
  return b.is_array() ? slot(b, branch::kParallel) : rt::Value();
}

void QV_EWBRANCH() { set_server_slot(srv::kSelectedBranch, rt::Value(0)); }

rt::Value QV_GACIRCUIT() { return sysmem(mem::kCircuitFired); }
rt::Value QV_GABRANCH() { return sysmem(mem::kBranchFired); }
rt::Value QV_GARES() { return sysmem(mem::kResistanceFired); }

}  // namespace fw
