#pragma once
// The element domain (QV_SYSMEM slot 4) and the element cursor (slot 5) as
// the element operations read and change them.
#include <cstddef>

#include "platform/runtime/value.h"

namespace fw {

// The domain's list (null when slot 4 holds no list) and its entry count.
rt::ArrayRef domain_list();
size_t domain_count();
// A new empty domain.
void empty_domain();
void domain_append(rt::Value position);

double cursor();
void set_cursor(double c);

// The domain entry at a 1-based place; an entry that does not exist fails
// with the run-time's array-bound error and gives the handler's answer
// (ok is false then).
rt::Value domain_entry(double place, bool& ok);

// A QV_VARS position held by a value: the number as a position, 0 for
// anything that is no positive number.
size_t position_of(const rt::Value& v);

// The array-bound error of an access to a list element that does not exist.
rt::Value array_bound_error();

}  // namespace fw
