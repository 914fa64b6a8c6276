// The procedures that expressions call by name.
#include "platform/expr/expr.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"

#include <string>

namespace expr {

namespace {

// EVAL(block, args...)
rt::Value EVAL(rt::Args& a) {
  rt::ValueList args(a.values().begin() + (a.count() ? 1 : 0), a.values().end());
  return rt::eval_block(a[1], args);
}

// CHR(code): the one-character text of that byte.
rt::Value CHR(rt::Args& a) {
  return rt::Value(std::string(1, static_cast<char>(static_cast<int>(a[1].number()) & 0xFF)));
}

}  // namespace

void register_library() {
  rt::register_procedures({
      {"EVAL", EVAL},
      {"CHR", CHR},
  });
}

}  // namespace expr
