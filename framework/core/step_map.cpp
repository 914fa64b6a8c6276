// The step map's tables: appended once at start-up, read by the error
// handler's step mapper. Entries carry no server; values are stored as given.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"

namespace fw {

rt::Value QV_ESARES(const rt::Value& address, const rt::Value& base_line) {
  return rt::Value(table_append(global::kBaseLines, rt::Value::array({address, base_line})));
}

rt::Value QV_ESAGOAL(const rt::Value& address, const rt::Value& goal) {
  return rt::Value(table_append(global::kGoals, rt::Value::array({address, goal})));
}

rt::Value QV_ESASTEP(const rt::Value& address, const rt::Value& step_text, const rt::Value& first_line,
                     const rt::Value& last_line) {
  return rt::Value(table_append(global::kSteps, rt::Value::array({address, step_text, first_line, last_line})));
}

}  // namespace fw
