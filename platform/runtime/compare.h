#pragma once
// Comparisons as the system defines them.
//   =   on texts: the left text begins with the right one ("" matches all)
//   ==  on texts: whole texts
// The empty value equals only the empty value, under either. Numbers, dates
// and logicals compare by value. Values of different kinds raise the
// argument error; the handler's answer (as a logical) is then the result.
#include <string_view>

#include "platform/runtime/bytes.h"
#include "platform/runtime/value.h"

namespace rt {

// = (exact false) and == on two texts. Inline: a filter runs it on a field's
// stored bytes for every record.
[[gnu::always_inline]] inline bool texts_equal(std::string_view a, std::string_view b, bool exact) {
  return (exact ? a.size() == b.size() : a.size() >= b.size()) && same_bytes(a.data(), b.data(), b.size());
}

bool equal(const Value& a, const Value& b);        // =
bool exact_equal(const Value& a, const Value& b);  // ==
// <0, 0, >0 for numbers, texts (bytes), dates and logicals (false < true).
// Different kinds raise the argument error (result 0).
int order(const Value& a, const Value& b, const char* op = "<");

}  // namespace rt
