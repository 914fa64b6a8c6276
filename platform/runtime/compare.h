#pragma once
// Comparisons as the system defines them.
//   =   on texts: the left text begins with the right one ("" matches all)
//   ==  on texts: whole texts
// The empty value equals only the empty value, under either. Numbers, dates
// and logicals compare by value. Values of different kinds raise the
// argument error; the handler's answer (as a logical) is then the result.
#include "platform/runtime/value.h"

namespace rt {

bool equal(const Value& a, const Value& b);        // =
bool exact_equal(const Value& a, const Value& b);  // ==
// <0, 0, >0 for numbers, texts (bytes), dates and logicals (false < true).
// Different kinds raise the argument error (result 0).
int order(const Value& a, const Value& b, const char* op = "<");

}  // namespace rt
