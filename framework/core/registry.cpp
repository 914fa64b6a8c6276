// The code registry: code texts registered under addresses for the current
// server, looked up and run by address.
#include <optional>

#include "framework/core/framework.h"
#include "framework/core/report.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/core/work_area.h"
#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// The code text of the first entry of the current server whose address,
// under `key`, equals the key of the address asked for. Entries are walked
// in registration order, so of two entries for one address the first wins.
template <typename Key>
std::optional<rt::Value> find_code(std::string_view address, Key key) {
  std::string wanted = key(address);
  rt::Value entry = first_where(global::kCodeRegistry, [&](const rt::Value& e) {
    if (!owned_by_current(e)) return false;
    rt::Value stored = slot(e, code::kAddress);
    return stored.is_text() && key(stored.text()) == wanted;
  });
  if (!entry.is_array()) return std::nullopt;
  return slot(entry, code::kText);
}

}  // namespace

void QV_NEWR(const rt::Value& code_text, const rt::Value& address) {
  table_append(global::kCodeRegistry, rt::Value::array({current_server_index(), code_text, address}));
  report(" Creating New RESISTANCE...",
         {{" FUNCTION NAME                : ", code_text}, {" RESISTANCE ADDRESS           : ", address}});
}

// Upper-cased only: an address given with a leading blank finds nothing.
rt::Value QV_GRFUNC(const rt::Value& address) {
  restore_saved_work_area();
  if (!address.is_text()) return rt::argument_error("QV_GRFUNC", {address});
  auto code = find_code(address.text(), [](std::string_view s) { return rt::upper(s); });
  return code ? *code : rt::Value();
}

rt::Value QV_CALLR(const rt::Value& text) {
  // 1. Code run while the service step has the shared table selected sees
  //    the work area that was current before the step.
  restore_saved_work_area();
  if (!text.is_text()) return rt::argument_error("QV_CALLR", {text});

  // 2. The address runs to the first "("; from there on it is the argument list.
  const std::string& whole = text.text();
  size_t open = whole.find('(');
  std::string_view address = std::string_view(whole).substr(0, open);

  // 3. Trimmed and upper-cased on both sides; not registered: no value, nothing run.
  auto code = find_code(address, fold_name);
  if (!code) return rt::Value();
  if (!code->is_text()) return rt::argument_error("QV_CALLR", {*code});

  // 4. An argument list replaces the code text's last two characters (the
  //    "()" of a registered call), whatever they are.
  std::string source = code->text();
  if (open != std::string::npos) {
    std::string arguments = rt::trim(std::string_view(whole).substr(open));
    source = source.size() < 2 ? arguments : source.substr(0, source.size() - 2) + arguments;
  }

  // 5. Errors of the code text go to the error handler; they are not caught here.
  return expr::evaluate(source);
}

void QV_ADDRES(const rt::Value& address) {
  table_append(global::kIdle, rt::Value::array({current_server_index(), address}));
}

}  // namespace fw
