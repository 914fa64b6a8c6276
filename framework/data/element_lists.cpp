// Element lists: ordinary lists held in named globals that the program makes;
// their entries are QV_VARS positions, added and removed by the current
// element. The name of the open list is in QV_SYSMEM slot 6 (0: none).
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/element_domain.h"
#include "framework/data/subshells.h"
#include "framework/data/variable_names.h"
#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace fw {

namespace {

// The open list: the value of the named global whose name is in slot 6, as
// the evaluator reads it. No name, a name of no variable or a variable that
// holds no list fails, with the evaluator's error; null then.
rt::ArrayRef open_list(const char* operation, const rt::Value& entry) {
  rt::Value name = sysmem(mem::kElementListName);
  if (!name.is_text()) {
    rt::argument_error("&", rt::Args{name});
    return nullptr;
  }
  rt::Value list;
  if (!is_variable_name(name.text())) {
    list = expr::evaluate(name.text());
  } else if (!rt::var_get(name.text(), list)) {
    rt::raise(rt::make_error(rt::kErrNoVariable, "Variable does not exist", name.text()));
    return nullptr;
  }
  if (!list.is_array()) {
    rt::argument_error(operation, rt::Args{list, entry});
    return nullptr;
  }
  return list.array_ref();
}

}  // namespace

void QV_OEL(const rt::Value& name) { set_sysmem(mem::kElementListName, name); }

void QV_CEL(const rt::Value&) { set_sysmem(mem::kElementListName, rt::Value(0)); }

// The list itself grows: every holder of it sees the new entry.
void QV_AETL() {
  rt::Value id = QV_EID();
  if (rt::ArrayRef list = open_list("AADD", id)) list->push_back(id);
}

// Every entry equal to the current element's position goes; the others keep
// their order.
void QV_DEFL() {
  rt::Value id = QV_EID();
  rt::ArrayRef list = open_list("ADEL", id);
  if (!list) return;
  std::erase_if(*list, [&](const rt::Value& e) { return same_number(e, id); });
}

}  // namespace fw
