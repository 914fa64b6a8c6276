#pragma once
// The operators on values. A wrong kind of operand raises the argument error
// (code 1) and a zero divisor the division error (code 5); the handler's
// answer is then the result.
#include <optional>
#include <string_view>

#include "platform/expr/nodes.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/fields.h"

namespace expr::detail {

// The comparisons give a logical; every other operator is applied.
inline bool is_comparison(Op op) { return op >= Op::Eq && op != Op::Contains; }

void apply_unary(Op op, const Value& a, Value& out);
void apply_binary(Op op, const Value& a, const Value& b, Value& out);
// The comparisons (Op::Eq and after) as a truth.
bool compare(Op op, const Value& a, const Value& b);

// A number stored as blanks, an optional minus and at most 15 digits; false
// for any other form (decimals, a plus, the overflow mark), which the
// field's value then gives.
[[gnu::always_inline]] inline bool plain_number(std::string_view s, double& out) {
  if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') {  // a one-digit kind, as the letter type
    out = s[0] - '0';
    return true;
  }
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  if (s.size() - i > 15) return false;
  long long n = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
  }
  out = static_cast<double>(negative ? -n : n);
  return true;
}

// compare(op, the field's value, v) for = and == (exact), decided on the
// field's stored bytes (see rt::FieldAccess::Bytes) where the kinds allow it;
// nothing when the value must be built (other kinds or operators, or a kind
// error to raise). Inlined, and written as tests in turn rather than a
// switch: a filter runs it for every record, on kinds that change from one
// comparison to the next, which a jump table mispredicts.
[[gnu::always_inline]] inline std::optional<bool> compare_bytes(Op op, const rt::FieldAccess::Bytes& field,
                                                                const Value& v) {
  if (op != Op::Eq && op != Op::ExactEq) return std::nullopt;
  const char type = field.type;
  if (type == 'C' || type == 'M') {
    if (!v.is_text()) return std::nullopt;
    return rt::texts_equal(field.data, v.text(), op == Op::ExactEq);
  }
  if (type == 'L') {
    if (!v.is_logical() || field.data.empty()) return std::nullopt;
    char c = field.data[0];
    return (c == 'T' || c == 't' || c == 'Y' || c == 'y') == v.logical();
  }
  if (type == 'N' || type == 'F') {
    double n = 0;
    if (!v.is_number() || !plain_number(field.data, n)) return std::nullopt;
    return n == v.number();
  }
  return std::nullopt;
}

}  // namespace expr::detail
