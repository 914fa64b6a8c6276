/*
 * Applies the expression operators to values that are already evaluated. Arithmetic, joining and
 * "$" are worked out in apply_binary, the comparisons in compare, and each hands the other the
 * operators it does not decide itself. That ends after one step only because their sets of cases
 * do not overlap, so a new operator must be given a case in one of them. Operand types no case
 * accepts end in the argument error, whose answer becomes the result.
 */
#include "platform/expr/operators.h"

#include <cmath>
#include <optional>

#include "platform/rtl/dates.h"

#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/limits.h"
#include "platform/runtime/procedures.h"

namespace expr::detail {

namespace {

// The operator's spelling as errors report it; Neg and Sub share "-", Pos and Add share "+". An Op
// without a case here comes out as "?".
const char* op_text(Op op) {
  switch (op) {
    case Op::Neg: return "-";
    case Op::Pos: return "+";
    case Op::Not: return ".NOT.";
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
    case Op::Mod: return "%";
    case Op::Pow: return "**";
    case Op::Eq: return "=";
    case Op::ExactEq: return "==";
    case Op::NotEq: return "!=";
    case Op::Less: return "<";
    case Op::LessEq: return "<=";
    case Op::Greater: return ">";
    case Op::GreaterEq: return ">=";
    case Op::Contains: return "$";
  }
  return "?";
}

// Raises the error with both operands attached; what rt::raise returns becomes the operator's
// result, so evaluation can go on after it.
void zero_divisor(Op op, const Value& a, const Value& b, Value& out) {
  rt::ErrorObject e = rt::make_error(rt::kErrZeroDiv, "Division by zero", op_text(op));
  e.candefault = true;
  e.args = {a, b};
  out = rt::raise(std::move(e));
}

// A date plus days; a result outside the calendar raises the argument error.
void date_plus(Op op, const Value& a, const Value& b, rt::Date d, double days, Value& out) {
  std::optional<rt::Date> r = rtl::add_days(d, days);
  out = r ? Value(*r) : rt::argument_error(op_text(op), {a, b});
}

// Two texts joined; a result longer than the text limit raises the argument
// error.
bool fits(const Value& a, const Value& b) { return a.text().size() + b.text().size() <= rt::kTextLimit; }

// Text minus text: the left text's trailing blanks move to the end.
std::string join_moving_blanks(const std::string& a, const std::string& b) {
  // "AB  " minus "CD" keeps 2 characters and gives "ABCD  ". A left text of blanks only keeps 0,
  // so all of it ends up behind the right one. The length is the sum of both, which is why fits()
  // serves this case too.
  size_t keep = a.find_last_not_of(' ');
  keep = keep == std::string::npos ? 0 : keep + 1;
  std::string r;
  r.reserve(a.size() + b.size());
  r.append(a, 0, keep);
  r.append(b);
  r.append(a.size() - keep, ' ');
  return r;
}

}  // namespace

bool compare(Op op, const Value& a, const Value& b) {
  switch (op) {
    case Op::Eq:
      // the filter's usual term, a field against a text: no detour
      if (a.is_text() && b.is_text()) return rt::texts_equal(a.text(), b.text(), false);
      return rt::equal(a, b);
    case Op::ExactEq: return rt::exact_equal(a, b);
    // The negation of "=", not of "==", so the looser equality decides here.
    case Op::NotEq: return !rt::equal(a, b);
    case Op::Less: return rt::order(a, b, "<") < 0;
    case Op::LessEq: return rt::order(a, b, "<=") <= 0;
    case Op::Greater: return rt::order(a, b, ">") > 0;
    case Op::GreaterEq: return rt::order(a, b, ">=") >= 0;
    // "$" arrives here, since its truth is worked out in apply_binary.
    default: {
      Value out;
      apply_binary(op, a, b, out);
      return out.logical();
    }
  }
}

void apply_unary(Op op, const Value& a, Value& out) {
  switch (op) {
    case Op::Neg:
      if (a.is_number()) { out = -a.number(); return; }
      break;
    case Op::Pos:
      if (a.is_number()) { out = a.number(); return; }
      break;
    case Op::Not:
      if (a.is_logical()) { out = !a.logical(); return; }
      break;
    default:
      break;
  }
  out = rt::argument_error(op_text(op), {a});
}

void apply_binary(Op op, const Value& a, const Value& b, Value& out) {
  using rt::Type;
  const Type ta = a.type(), tb = b.type();
  const bool numbers = ta == Type::Number && tb == Type::Number;
  switch (op) {
    case Op::Add:
      if (numbers) { out = a.number() + b.number(); return; }
      // A pair that is too long fails this condition, matches none of the date cases and so
      // reaches the argument error at the end.
      if (ta == Type::Text && tb == Type::Text && fits(a, b)) {
        std::string r;
        r.reserve(a.text().size() + b.text().size());
        r.append(a.text()).append(b.text());
        out = std::move(r);
        return;
      }
      // The number may stand on either side of "+", but a date is only ever the left side of "-".
      if (ta == Type::Date && tb == Type::Number) return date_plus(op, a, b, a.date(), b.number(), out);
      if (ta == Type::Number && tb == Type::Date) return date_plus(op, a, b, b.date(), a.number(), out);
      break;
    case Op::Sub:
      if (numbers) { out = a.number() - b.number(); return; }
      if (ta == Type::Text && tb == Type::Text && fits(a, b)) {
        out = join_moving_blanks(a.text(), b.text());
        return;
      }
      if (ta == Type::Date && tb == Type::Number) return date_plus(op, a, b, a.date(), -b.number(), out);
      if (ta == Type::Date && tb == Type::Date) {
        // Both days become doubles before the subtraction, so an earlier left date gives a
        // negative count.
        out = static_cast<double>(a.date().day) - static_cast<double>(b.date().day);
        return;
      }
      break;
    case Op::Mul:
      if (numbers) { out = a.number() * b.number(); return; }
      break;
    case Op::Div:
      if (numbers) {
        if (b.number() == 0) return zero_divisor(op, a, b, out);
        out = a.number() / b.number();
        return;
      }
      break;
    case Op::Mod:
      if (numbers) {
        if (b.number() == 0) return zero_divisor(op, a, b, out);
        // The result takes the sign of the left operand: -7 % 3 is -1.
        out = std::fmod(a.number(), b.number());
        return;
      }
      break;
    case Op::Pow:
      if (numbers) { out = std::pow(a.number(), b.number()); return; }
      break;
    case Op::Contains:
      // The left text is looked for inside the right one: "b" $ "abc" is true, "abc" $ "b" is
      // false. An empty left text is found in any text.
      if (ta == Type::Text && tb == Type::Text) { out = b.text().find(a.text()) != std::string::npos; return; }
      break;
    case Op::Eq: case Op::ExactEq: case Op::NotEq:
    case Op::Less: case Op::LessEq: case Op::Greater: case Op::GreaterEq:
      out = compare(op, a, b);
      return;
    default:
      break;
  }
  out = rt::argument_error(op_text(op), {a, b});
}

}  // namespace expr::detail
