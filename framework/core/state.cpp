#include "framework/core/state.h"

#include "framework/core/slots.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"

namespace fw {

namespace {
void raise_bound(std::string_view where) {
  rt::raise(rt::make_error(rt::kErrBound, "Bound error: array access", std::string(where)));
}
}  // namespace

rt::ArrayRef table_of(std::string_view global) {
  rt::Value v = rt::var_value(global);
  return v.is_array() ? v.array_ref() : nullptr;
}

size_t table_size(std::string_view global) {
  rt::ArrayRef t = table_of(global);
  return t ? t->size() : 0;
}

rt::Value table_at(std::string_view global, size_t pos) {
  rt::ArrayRef t = table_of(global);
  if (!t || pos < 1 || pos > t->size()) {
    raise_bound(global);
    return rt::Value();
  }
  return (*t)[pos - 1];
}

size_t table_append(std::string_view global, rt::Value record) {
  rt::ArrayRef t = table_of(global);
  if (!t) return 0;
  t->push_back(std::move(record));
  return t->size();
}

rt::Value slot(const rt::Value& record, int n) {
  if (!record.is_array() || n < 1 || static_cast<size_t>(n) > record.items().size()) {
    raise_bound("slot");
    return rt::Value();
  }
  return record.items()[n - 1];
}

void set_slot(const rt::Value& record, int n, rt::Value v) {
  if (!record.is_array() || n < 1 || static_cast<size_t>(n) > record.items().size()) {
    raise_bound("slot");
    return;
  }
  record.items()[n - 1] = std::move(v);
}

rt::Value current_server_index() { return rt::var_value(global::kCurrentServer); }

void set_current_server(const rt::Value& index) { rt::var_set(global::kCurrentServer, index); }

rt::Value current_server() {
  rt::Value as = current_server_index();
  double n = as.number();
  if (!as.is_number() || n < 1) {
    raise_bound(global::kServers);
    return rt::Value();
  }
  return table_at(global::kServers, static_cast<size_t>(n));
}

rt::Value server_slot(int n) { return slot(current_server(), n); }

void set_server_slot(int n, rt::Value v) { set_slot(current_server(), n, std::move(v)); }

rt::Value next_id(int counter_slot) {
  rt::Value id(server_slot(counter_slot).number() + 1);
  set_server_slot(counter_slot, id);
  return id;
}

bool owned_by_current(const rt::Value& record) { return same_number(slot(record, 1), current_server_index()); }

rt::Value sysmem(int n) { return slot(rt::var_value(global::kSysMem), n); }

void set_sysmem(int n, rt::Value v) { set_slot(rt::var_value(global::kSysMem), n, std::move(v)); }

rt::Value flag(std::string_view global) {
  rt::Value v;
  rt::var_get(global, v);
  return v;
}

double flag_number(std::string_view global) { return flag(global).number(); }

std::string folded(const rt::Value& v) { return fold_name(v.text()); }

bool blank(const rt::Value& v) { return rt::trim(v.text()).empty(); }

bool switched_on(const rt::Value& v) { return folded(v).starts_with("ON"); }

bool same_number(const rt::Value& a, const rt::Value& b) {
  return a.is_number() && b.is_number() && a.number() == b.number();
}

}  // namespace fw
