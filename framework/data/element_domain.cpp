/*
 * Reads and changes the domain list and the cursor directly in their QV_SYSMEM slots and keeps no
 * copy, so what one function stores the next call of another sees.
 */
#include "framework/data/element_domain.h"

#include <limits>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/runtime/errors.h"

namespace fw {

rt::ArrayRef domain_list() {
  rt::Value d = sysmem(mem::kElementDomain);
  return d.is_array() ? d.array_ref() : nullptr;
}

size_t domain_count() {
  rt::ArrayRef d = domain_list();
  return d ? d->size() : 0;
}

void empty_domain() { set_sysmem(mem::kElementDomain, rt::Value::array()); }

// Without a list in the slot the position is dropped silently; empty_domain puts one there.
void domain_append(rt::Value position) {
  if (rt::ArrayRef d = domain_list()) d->push_back(std::move(position));
}

double cursor() { return sysmem(mem::kElementCursor).number(); }

void set_cursor(double c) { set_sysmem(mem::kElementCursor, rt::Value(c)); }

rt::Value array_bound_error() { return rt::raise(rt::make_error(rt::kErrBound, "Bound error", "array access")); }

rt::Value domain_entry(double place, bool& ok) {
  rt::ArrayRef d = domain_list();
  ok = d && place >= 1 && place <= static_cast<double>(d->size());
  if (!ok) return array_bound_error();
  // The cast drops a fraction: place 2.7 among three entries reads the second.
  return (*d)[static_cast<size_t>(place) - 1];
}

size_t position_of(const rt::Value& v) {
  // The negated test also gives 0 for NaN, which a plain "< 1" would let through to the cast.
  if (!v.is_number() || !(v.number() >= 1)) return 0;
  // far beyond any table: names no electron
  if (v.number() >= 1e15) return std::numeric_limits<size_t>::max();
  return static_cast<size_t>(v.number());
}

}  // namespace fw
