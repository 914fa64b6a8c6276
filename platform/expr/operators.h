#pragma once
// The operators on values. A wrong kind of operand raises the argument error
// (code 1) and a zero divisor the division error (code 5); the handler's
// answer is then the result.
#include "platform/expr/nodes.h"

namespace expr::detail {

// The comparisons give a logical; every other operator is applied.
inline bool is_comparison(Op op) { return op >= Op::Eq && op != Op::Contains; }

void apply_unary(Op op, const Value& a, Value& out);
void apply_binary(Op op, const Value& a, const Value& b, Value& out);
// The comparisons (Op::Eq and after) as a truth.
bool compare(Op op, const Value& a, const Value& b);

}  // namespace expr::detail
