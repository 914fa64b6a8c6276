// The element cursor: the current element of the domain and its moves. The
// moves report nothing; at either end they leave the cursor where it is, and
// a caller finds the ends by comparing QV_ENUM with 1 and with QV_AEC.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/element_domain.h"
#include "framework/data/slots.h"
#include "framework/data/subshells.h"

namespace fw {

namespace {

// The domain entry at the cursor; ok is false when the cursor is 0 or the
// entry does not exist (the array-bound error was raised then).
rt::Value current_entry(bool& ok) {
  ok = false;
  if (cursor() == 0) return rt::Value();
  return domain_entry(cursor(), ok);
}

bool is_zero(const rt::Value& v) { return same_number(v, rt::Value(0)); }

// The electron at a position; one that does not exist fails with the
// array-bound error (ok is false then, and the handler's answer is given).
rt::Value electron_at(const rt::Value& position, bool& ok) {
  size_t p = position_of(position);
  ok = p >= 1 && p <= table_size(global::kElectrons);
  if (!ok) return array_bound_error();
  return table_at(global::kElectrons, p);
}

}  // namespace

rt::Value QV_EID() {
  if (cursor() == 0) return rt::Value(0);
  bool ok = false;
  return domain_entry(cursor(), ok);
}

rt::Value QV_ENUM() { return sysmem(mem::kElementCursor); }

// No test against the length of QV_VARS: a stale position fails with the
// array-bound error.
rt::Value QV_ENAME() {
  bool ok = false;
  rt::Value p = current_entry(ok);
  if (!ok) return cursor() == 0 ? rt::Value("") : p;
  if (is_zero(p)) return rt::Value("");
  rt::Value e = electron_at(p, ok);
  return ok ? slot(e, electron::kName) : e;
}

// The one accessor that tests the position against the length of QV_VARS.
rt::Value QV_EVALUE() {
  bool ok = false;
  rt::Value p = current_entry(ok);
  if (!ok) return cursor() == 0 ? rt::Value("") : p;
  size_t position = position_of(p);
  if (is_zero(p) || position == 0 || position > table_size(global::kElectrons)) return rt::Value("");
  return slot(table_at(global::kElectrons, position), electron::kValue);
}

void QV_SEVALUE(const rt::Value& value) {
  bool ok = false;
  rt::Value p = current_entry(ok);
  if (!ok || is_zero(p)) return;
  rt::Value e = electron_at(p, ok);
  if (ok) set_slot(e, electron::kValue, value);
}

rt::Value QV_AEC() { return rt::Value(domain_count()); }

void QV_GTFE() { set_cursor(domain_count() > 0 ? 1 : 0); }

void QV_GTLE() { set_cursor(static_cast<double>(domain_count())); }

void QV_GTNE() {
  if (cursor() != static_cast<double>(domain_count())) set_cursor(cursor() + 1);
}

void QV_GTPE() {
  if (cursor() > 1) set_cursor(cursor() - 1);
}

}  // namespace fw
