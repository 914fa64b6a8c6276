#include "platform/runtime/compare.h"

#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"

namespace rt {

namespace {

bool kind_error(const Value& a, const Value& b, const char* op) {
  return argument_error(op, {a, b}).logical();
}

// Equality shared by = and ==; exact decides the text rule.
bool equal_impl(const Value& a, const Value& b, bool exact, const char* op) {
  if (a.is_empty() || b.is_empty()) return a.is_empty() && b.is_empty();
  if (a.type() != b.type()) return kind_error(a, b, op);
  switch (a.type()) {
    case Type::Number: return a.number() == b.number();
    case Type::Logical: return a.logical() == b.logical();
    case Type::Date: return a.date() == b.date();
    case Type::Text: return texts_equal(a.text(), b.text(), exact);
    case Type::Array: return a.array_ref() == b.array_ref();
    case Type::Block: return a.block() == b.block();
    case Type::Object: return a.object() == b.object();
    default: return false;
  }
}

}  // namespace

bool equal(const Value& a, const Value& b) { return equal_impl(a, b, false, "="); }
bool exact_equal(const Value& a, const Value& b) { return equal_impl(a, b, true, "=="); }

int order(const Value& a, const Value& b, const char* op) {
  // Two empty values tie; an empty one against another kind raises the error.
  if (a.type() != b.type() || a.is_empty()) {
    if (a.is_empty() && b.is_empty()) return 0;
    kind_error(a, b, op);
    return 0;
  }
  switch (a.type()) {
    case Type::Number: return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
    case Type::Logical: return static_cast<int>(a.logical()) - static_cast<int>(b.logical());
    case Type::Date: return a.date().day < b.date().day ? -1 : a.date().day > b.date().day ? 1 : 0;
    case Type::Text: {
      int c = a.text().compare(b.text());
      return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Arrays, blocks and objects have no order, even against their own kind.
    default:
      kind_error(a, b, op);
      return 0;
  }
}

}  // namespace rt
