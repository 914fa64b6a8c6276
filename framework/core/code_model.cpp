// The code model: circuits, branches and resistances of the current server,
// defined in code-creation mode (QV_FLAG3 = 2).
#include "framework/core/code_model.h"

#include "framework/core/framework.h"
#include "framework/core/report.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"

namespace fw {

namespace {

double code_mode() { return flag_number(global::kFlag3); }

// The record of that table whose server is the current one and whose id is
// the current server's last id of that kind: the one it created last.
rt::Value current_record(std::string_view table, int id_slot, int counter_slot) {
  rt::ArrayRef t = table_of(table);
  if (!t) return rt::Value();
  rt::Value last = server_slot(counter_slot);
  for (size_t i = 0; i < t->size(); ++i) {
    rt::Value r = (*t)[i];
    if (owned_by_current(r) && same_number(slot(r, id_slot), last)) return r;
  }
  return rt::Value();
}

rt::Value current_circuit() { return current_record(global::kCircuits, circuit::kId, srv::kLastCircuitId); }
rt::Value current_branch() { return current_record(global::kBranches, branch::kId, srv::kLastBranchId); }

void set_if_current(const rt::Value& record, int n, const rt::Value& v) {
  if (record.is_array()) set_slot(record, n, v);
}

}  // namespace

void define_circuit(const rt::Value& name) {
  rt::Value id = next_id(srv::kLastCircuitId);
  table_append(global::kCircuits, rt::Value::array({current_server_index(), id, name, rt::Value(""), rt::Value("OFF")}));
  report(" Creating New CIRCUIT...", {{" CIRCUIT NAME       : ", name}, {" CIRCUIT ID         : ", id}});
}

// A branch belongs to the circuit its server created last (circuit id 0, no
// circuit, before the first one).
void define_branch(const rt::Value& name) {
  rt::Value id = next_id(srv::kLastBranchId);
  table_append(global::kBranches, rt::Value::array({current_server_index(), server_slot(srv::kLastCircuitId), id,
                                                    name, rt::Value(0), rt::Value("OFF")}));
  report(" Creating New BRANCH...", {{" BRANCH NAME       : ", name}, {" BRANCH ID         : ", id}});
}

void define_resistance(const rt::Value& name) {
  rt::Value id = next_id(srv::kLastResistanceId);
  table_append(global::kResistances,
               rt::Value::array({current_server_index(), server_slot(srv::kLastCircuitId),
                                 server_slot(srv::kLastBranchId), id, name}));
  report(" Creating New RESISTANCE...", {{" RESISTANCE NAME       : ", name}, {" RESISTANCE ID         : ", id}});
}

void set_main_resistance(const rt::Value& address) {
  set_if_current(current_circuit(), circuit::kMainResistance, address);
}

void QV_MSWITCH(const rt::Value& value) {
  if (code_mode() == mode::kCode) set_if_current(current_circuit(), circuit::kSwitch, value);
}

void QV_BPATO(const rt::Value& value) {
  if (code_mode() == mode::kCode) set_if_current(current_branch(), branch::kParallel, value);
}

void QV_BSWITCH(const rt::Value& value) {
  if (code_mode() == mode::kCode) set_if_current(current_branch(), branch::kSwitch, value);
}

}  // namespace fw
