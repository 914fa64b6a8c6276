// The expression language: values of valid expressions, failures and their
// error objects, blocks, fields and variables, and the safe literal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/expr/expr.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "tests/support/error_recorder.h"

namespace {

using rt::Value;

// The fields of a work area, as the table engine shows them to expressions.
class WorkAreas final : public rt::FieldAccess {
 public:
  // Used as a map key without upper-casing, unlike an alias given in an expression, so it must
  // hold an upper-case name that matches a key of areas.
  std::string current = "LETTERS";
  std::map<std::string, std::map<std::string, Value>> areas;

  // False means there is no such field and leaves out untouched. The evaluator then goes on by
  // itself: a plain name falls back to the variable, while FIELD->NOFIELD raises kErrNoAlias.
  bool get(std::string_view alias, std::string_view name, Value& out) override {
    Value* f = find(alias, name);
    if (!f) return false;
    out = *f;
    return true;
  }
  bool set(std::string_view alias, std::string_view name, const Value& v) override {
    Value* f = find(alias, name);
    if (!f) return false;
    *f = v;
    return true;
  }

 private:
  // An empty alias stands for the current area. Alias and field name are upper-cased before the
  // lookup, so other->letnum finds OTHER and LETNUM; keys in areas therefore have to be stored in
  // upper case. The pointer leads into the map itself, which is how set() changes the stored
  // field.
  Value* find(std::string_view alias, std::string_view name) {
    auto a = areas.find(alias.empty() ? current : rt::upper(alias));
    if (a == areas.end()) return nullptr;
    auto f = a->second.find(rt::upper(name));
    return f == a->second.end() ? nullptr : &f->second;
  }
};

// A handler block that records each error object and answers a set value.
using Recorder = test_support::ErrorRecorder;

// Field access, error handler and public variables belong to the process and not to the fixture,
// so SetUp installs them and TearDown takes them away again. Procedures are not unregistered
// there: a test that registers a name should not count on it being unknown elsewhere. Unless a
// test changes it, the handler answers 0.
struct ExprTest : ::testing::Test {
  WorkAreas areas;
  std::shared_ptr<Recorder> handler = std::make_shared<Recorder>(Value(0));

  void SetUp() override {
    expr::register_library();
    // Arguments in rt::Args count from 1, so a[1] is the first one.
    rt::register_procedure("ADD2", [](rt::Args& a) { return Value(a[1].number() + a[2].number()); });
    rt::register_procedure("ARGC", [](rt::Args& a) { return Value(static_cast<double>(a.count())); });
    // Gives one type letter per argument, which shows how an omitted argument arrives:
    // ARGTYPES(,2,'x',.T.,{}) yields "UNCLA", the leading U standing for the empty place.
    rt::register_procedure("ARGTYPES", [](rt::Args& a) {
      std::string s;
      for (const Value& v : a.values()) s += v.type_letter();
      return Value(s);
    });
    // Frame 0 is WHERE itself and frame 1 its caller. Called straight from an evaluated text there
    // is no named caller, and the result is "WHERE<".
    rt::register_procedure("WHERE", [](rt::Args&) { return Value(rt::frame_name(0) + "<" + rt::frame_name(1)); });
    // LETNUM is padded with blanks like a fixed-width column, so tests on it depend on how =
    // treats a longer left side. NAME exists here and as a public variable with different values,
    // so a result tells which of the two was read.
    areas.areas["LETTERS"] = {{"LETNUM", Value("15/A      ")}, {"LETTYPE", Value(1)}, {"NAME", Value("field")}};
    areas.areas["OTHER"] = {{"LETNUM", Value("99        ")}};
    rt::set_field_access(&areas);
    rt::set_error_handler(Value(rt::BlockRef(handler)));
    rt::public_define("NAME", Value("variable"));
    rt::public_define("N", Value(4));
    rt::public_define("TRUE", Value(true));
  }
  // The field access pointer leads to a member of this fixture, so it has to be withdrawn before
  // the fixture is destroyed.
  void TearDown() override {
    rt::set_field_access(nullptr);
    rt::set_error_handler(Value());
    rt::clear_publics();
  }
};

std::string repeated(std::string_view piece, size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) s.append(piece);
  return s;
}

// Same kind and same value (texts compared whole).
::testing::AssertionResult same(const Value& got, const Value& want) {
  // The type is compared first, so the number 1 and the text "1" differ. Arrays, and values for
  // which is_empty() holds, match on type alone: their contents are not looked at, and a test that
  // cares about elements must index them.
  if (got.type() == want.type() && (got.is_empty() || got.is_array() || rt::exact_equal(got, want)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got type " << got.type_letter() << " value '" << got.text()
                                       << got.number() << "'";
}

// Several rows fix precedence. Powers group from the left, so 2 ** 3 ** 2 is 8 ** 2 = 64 and not 2
// ** 9. The sign binds tighter than the power, so -2 ** 2 is 4. Negation takes in a whole
// comparison, so !1 = 2 is the negation of 1 = 2 and does not apply ! to a number. .AND. binds
// tighter than .OR., so .T. .or. .F. .and. .F. is true.
TEST_F(ExprTest, ValidExpressionsAndTheirValues) {
  // For texts, = asks whether the left side begins with the right one: 'abc' = 'ab' holds, 'ab' =
  // 'abc' does not, and != is its opposite. The == operator compares whole texts. Subtracting
  // texts moves the trailing blanks of the left one to the end, so 'ab  ' - 'cd' gives "abcd  ".
  // Lists in brackets or in a block yield their last value.
  struct Case {
    const char* text;
    Value want;
  } cases[] = {
      {"1", Value(1)},
      {"12.50", Value(12.5)},
      {".5 + 1", Value(1.5)},
      {"\"a'b\"", Value("a'b")},
      {"'a\"b'", Value("a\"b")},
      {"[a'\"b]", Value("a'\"b")},
      {".T.", Value(true)},
      {".f.", Value(false)},
      {"NIL", Value()},
      {"nil == NIL", Value(true)},
      {"1 + 2 * 3", Value(7)},
      {"(1 + 2) * 3", Value(9)},
      {"2 ** 3 ** 2", Value(64)},
      {"2 ^ 10", Value(1024)},
      {"-2 ** 2", Value(4)},
      {"7 % 4", Value(3)},
      {"10 / 4", Value(2.5)},
      {"- -3", Value(3)},
      {"+3 - 5", Value(-2)},
      {"'ab' + \"cd\" + [ef]", Value("abcdef")},
      {"'ab  ' - 'cd'", Value("abcd  ")},
      {"1 = 1", Value(true)},
      {"'abc' = 'ab'", Value(true)},
      {"'abc' = ''", Value(true)},
      {"'ab' = 'abc'", Value(false)},
      {"'abc' == 'ab'", Value(false)},
      {"'abc' != 'ab'", Value(false)},
      {"'abc' <> 'x'", Value(true)},
      {"1 # 2", Value(true)},
      {"1 < 2 .AND. 2 <= 2 .AND. 3 > 2 .AND. 3 >= 4", Value(false)},
      {"'b' $ 'abc'", Value(true)},
      {"'d' $ 'abc'", Value(false)},
      {"!.T.", Value(false)},
      {".NOT. 1 = 2", Value(true)},
      {"!1 = 2 .AND. .T.", Value(true)},
      {".F. .OR. .T. .AND. .F.", Value(false)},
      {".T. .or. .F. .and. .F.", Value(true)},
      {"(1, 2, 3)", Value(3)},
      {"ADD2(2, 3)", Value(5)},
      {"add2( add2(1,1) , 3 )", Value(5)},
      {"ARGC()", Value(0)},
      {"ARGC(,2)", Value(2)},
      {"ARGC(1,)", Value(2)},
      {"ARGTYPES(,2,'x',.T.,{})", Value("UNCLA")},
      {"WHERE()", Value("WHERE<")},
      {"{1, 'a', {2}}[3][1]", Value(2)},
      {"{1, 2, 3}[2]", Value(2)},
      {"N", Value(4)},
      {"n * 2", Value(8)},
      {"M->NAME", Value("variable")},
      {"NAME", Value("field")},
      {"FIELD->NAME", Value("field")},
      {"LETNUM = '15'", Value(true)},
      {"LETNUM = '115'", Value(false)},
      {"OTHER->LETNUM", Value("99        ")},
      {"other->letnum = '9'", Value(true)},
      {"LETTYPE = 1 .AND. TRUE", Value(true)},
      {"EVAL({|a, b| a + b}, 2, 3)", Value(5)},
      {"EVAL({|| 1, 2})", Value(2)},
      {"EVAL({|x| x})", Value()},
      {"EVAL(EVAL({|x| {|y| x * y}}, 10), 3)", Value(30)},
      {"EVAL(EVAL({|x| {|| x * 2}}, 5))", Value(10)},
      {"EVAL(EVAL(EVAL({|x| {|| {|y| x - y}}}, 5)), 1)", Value(4)},
      {"EVAL(EVAL({|| {|y| y + 1}}), 1)", Value(2)},
      {"EVAL({|x, y| y}, 1)", Value()},
      {"EVAL({|n| n := n + 1, n}, 1)", Value(2)},
      {"EVAL({|LETNUM| LETNUM}, 'param')", Value("param")},
  };
  // The nested EVAL rows check that an inner block keeps the parameters of the block that made it
  // after that one has returned: x stays 5 in {|y| x - y}, so calling it with 1 gives 4. A
  // parameter without an argument is NIL, and a parameter named LETNUM hides the field of that
  // name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(same(expr::evaluate(c.text), c.want));
  }
  // The streamed part is evaluated only when the expectation fails, that is when the list has an
  // entry, so front() is not called on an empty list.
  EXPECT_TRUE(handler->errors.empty()) << handler->errors.front()->operation;
}

// A number may stand on either side of the plus, and the difference of two dates is a plain number
// of days. Adding binds tighter than comparing, so D + 1 > D compares two dates.
TEST_F(ExprTest, DatesPlusAndMinusDays) {
  rt::public_define("D", Value(rt::Date{2451545}));
  EXPECT_EQ(expr::evaluate("D + 1").date().day, 2451546);
  EXPECT_EQ(expr::evaluate("1 + D").date().day, 2451546);
  EXPECT_EQ(expr::evaluate("D - 10").date().day, 2451535);
  EXPECT_TRUE(same(expr::evaluate("(D + 5) - D"), Value(5)));
  EXPECT_TRUE(same(expr::evaluate("D + 1 > D"), Value(true)));
}

// Days that leave the calendar, and texts joined beyond the text limit,
// raise the argument error of the operator.
TEST_F(ExprTest, DateArithmeticAndJoinedTextsStayInBounds) {
  rt::public_define("D", Value(rt::Date{2451545}));
  // LAST is the highest day that may result: LAST + 1 is refused while LAST - 1 gives 5373483.
  // NONE, a default-made date, cannot be moved by days, yet it counts as day 0 when subtracted
  // from another date.
  rt::public_define("LAST", Value(rt::Date{5373484}));
  rt::public_define("NONE", Value(rt::Date{}));
  // The rows reach the bounds in different ways: amounts beyond a 32-bit day count, 10 ** 400,
  // which overflows a double to infinity, and (-1) ** 0.5, which is not a number. The expected
  // operation shows that the date operator refuses them and not the power before it.
  struct Case {
    const char* text;
    const char* operation;
  } refused[] = {
      {"D + 10 ** 20", "+"},
      {"10 ** 20 + D", "+"},
      {"D - 2147483648", "-"},
      {"D - 2147483648 * 2", "-"},
      {"D + 2147483647", "+"},
      {"D - 10 ** 400", "-"},
      {"D + (-1) ** 0.5", "+"},
      {"LAST + 1", "+"},
      {"NONE + 5", "+"},
      {"SPACE(1048576) + 'x'", "+"},
      {"'x' - SPACE(1048576)", "-"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    handler->errors.clear();
    // A text cannot be mistaken for a date or number result, so getting it back proves that the
    // handler's answer became the value of the expression.
    handler->answer = Value("refused");
    EXPECT_TRUE(same(expr::evaluate(c.text), Value("refused")));
    ASSERT_EQ(handler->errors.size(), 1u);
    EXPECT_EQ(handler->errors[0]->gencode, rt::kErrArgument);
    EXPECT_EQ(handler->errors[0]->operation, c.operation);
  }
  handler->errors.clear();
  EXPECT_EQ(expr::evaluate("LAST - 1").date().day, 5373483);
  // The fraction of a day is dropped: 1.9 moves the date by one day.
  EXPECT_EQ(expr::evaluate("D + 1.9").date().day, 2451546);
  EXPECT_TRUE(same(expr::evaluate("LAST - D"), Value(5373484 - 2451545)));
  EXPECT_TRUE(same(expr::evaluate("D - NONE"), Value(2451545)));
  // A joined text of exactly 1048576 characters is still allowed; the refused rows above are one
  // character longer.
  EXPECT_EQ(expr::evaluate("SPACE(1048575) + 'x'").text().size(), 1048576u);
  EXPECT_EQ(expr::evaluate("SPACE(1048575) - 'x'").text().size(), 1048576u);
  EXPECT_TRUE(handler->errors.empty());
}

TEST_F(ExprTest, AssignmentToVariablesFieldsAndSlots) {
  // Assigning to an unknown name creates the variable, and the assignment itself yields the
  // assigned value.
  EXPECT_TRUE(same(expr::evaluate("NEWVAR := 5"), Value(5)));
  EXPECT_TRUE(same(rt::var_value("NEWVAR"), Value(5)));
  EXPECT_TRUE(same(expr::evaluate("N := N + 1"), Value(5)));
  EXPECT_TRUE(same(rt::var_value("N"), Value(5)));
  // a field of the current work area wins over a variable of that name
  expr::evaluate("NAME := 'new'");
  EXPECT_TRUE(same(areas.areas["LETTERS"]["NAME"], Value("new")));
  EXPECT_TRUE(same(rt::var_value("NAME"), Value("variable")));
  // The M-> prefix goes past the field of the same name and reaches the variable.
  expr::evaluate("M->NAME := 'mem'");
  EXPECT_TRUE(same(rt::var_value("NAME"), Value("mem")));
  expr::evaluate("OTHER->LETNUM := '7'");
  EXPECT_TRUE(same(areas.areas["OTHER"]["LETNUM"], Value("7")));
  // Both index forms, [2][1] and [2, 2], reach into the nested array and change it in place, so
  // the later read joins "x" and "y".
  rt::public_define("ARR", Value::array({Value(1), Value::array({Value(2), Value(3)})}));
  expr::evaluate("ARR[2][1] := 'x'");
  expr::evaluate("ARR[2, 2] := 'y'");
  EXPECT_TRUE(same(expr::evaluate("ARR[2][1] + ARR[2][2]"), Value("xy")));
  // Chained assignment works from the right: B takes 3 and the value of that assignment goes to A.
  EXPECT_TRUE(same(expr::evaluate("A := B := 3"), Value(3)));
  EXPECT_TRUE(same(rt::var_value("A"), Value(3)));
  EXPECT_TRUE(handler->errors.empty());
}

// HIT comes into being only through the right side, so its existence tells whether that side ran.
// The two skipped cases must come before the one that creates it.
TEST_F(ExprTest, ShortCircuitSkipsTheRightSide) {
  expr::evaluate(".F. .AND. (HIT := 1) = 1");
  expr::evaluate(".T. .OR. (HIT := 1) = 1");
  EXPECT_FALSE(rt::var_exists("HIT"));
  expr::evaluate(".T. .AND. (HIT := 1) = 1");
  EXPECT_TRUE(rt::var_exists("HIT"));
}

TEST_F(ExprTest, CompiledOnceEvaluatedManyTimes) {
  // An empty reference would mean the text failed to compile, hence the check before the block is
  // used.
  rt::BlockRef b = expr::compile("LETNUM = '15' .AND. ADD2(N, 1) = 5");
  ASSERT_TRUE(b);
  EXPECT_TRUE(same(b->eval({}), Value(true)));
  // the table and the variables change between evaluations; the text is not read again
  areas.areas["LETTERS"]["LETNUM"] = Value("115       ");
  EXPECT_TRUE(same(b->eval({}), Value(false)));
  // "150" begins with '15', so the left side holds and N decides: ADD2(3, 1) is 4 and gives false,
  // while N = 4 gives 5 and true.
  areas.areas["LETTERS"]["LETNUM"] = Value("150       ");
  rt::var_set("N", Value(3));
  EXPECT_TRUE(same(b->eval({}), Value(false)));
  rt::var_set("N", Value(4));
  EXPECT_TRUE(same(b->eval({}), Value(true)));
  // a procedure registered after compiling is found when called
  rt::BlockRef late = expr::compile("LATER(2)");
  rt::register_procedure("LATER", [](rt::Args& a) { return Value(a[1].number() * 10); });
  EXPECT_TRUE(same(late->eval({}), Value(20)));
  EXPECT_EQ(b->source(), "LETNUM = '15' .AND. ADD2(N, 1) = 5");
}

// A comparison keeps the values of its sides from one evaluation to the
// next; evaluated again while it runs (its right side evaluating the same
// block), each evaluation still compares its own sides.
TEST_F(ExprTest, AComparisonEvaluatedAgainWhileItRunsComparesItsOwnSides) {
  // Static, so that the registered procedures can reach them without a capture and they still
  // exist should a procedure be called after this test.
  static rt::BlockRef b;
  static int level;
  static bool inner;
  // Statics keep their values between runs in one process, so the level is set afresh here.
  level = 0;
  // The two evaluations see different left sides, "x" outside and "y" inside, so a mix-up of their
  // values becomes visible.
  rt::register_procedure("SIDE", [](rt::Args&) { return Value(level == 0 ? "x" : "y"); });
  // The outer run takes "x" from SIDE, then AGAIN runs the same block, which compares "y" with "y"
  // and stores true in inner. Back outside, "x" must meet "x". Had the inner run replaced the kept
  // left side, the outer one would compare "y" with "x" and give false.
  rt::register_procedure("AGAIN", [](rt::Args&) {
    // Ends the recursion after one inner evaluation.
    if (level > 0) return Value("y");
    level = 1;
    inner = b->eval({}).logical();
    level = 0;
    return Value("x");
  });
  b = expr::compile("SIDE() == AGAIN() .AND. .T.");
  ASSERT_TRUE(b);
  EXPECT_TRUE(same(b->eval({}), Value(true)));
  EXPECT_TRUE(inner);
  // Releases the block now; being static, the reference would otherwise hold it until the process
  // ends.
  b.reset();
}

// A table engine that offers remembered field positions: a compiled name must
// still follow the table that is open in the area when it is evaluated.
class PositionedAreas final : public rt::FieldAccess {
 public:
  struct Table {
    // Tells tables apart, so that a position remembered for one is not used with another. Tables
    // need distinct ids other than 0, which layout_id() gives for no table.
    uint64_t id;
    std::vector<std::pair<std::string, Value>> fields;
  };
  // Borrowed from the test, which switches tables by changing this pointer; null means that no
  // table is open.
  Table* current = nullptr;
  // Count the calls of get() and get_at(), so the test can see which way a value was read. Asking
  // for a position is not counted.
  int by_name = 0, by_position = 0;

  bool get(std::string_view, std::string_view name, Value& out) override {
    ++by_name;
    int i = field_position({}, name);
    if (i < 0) return false;
    out = current->fields[i].second;
    return true;
  }
  bool set(std::string_view, std::string_view, const Value&) override { return false; }
  uint64_t layout_id(std::string_view) override { return current ? current->id : 0; }
  // Gives the index counted from 0, or -1 when there is no table or no such field.
  int field_position(std::string_view, std::string_view name) override {
    if (!current) return -1;
    for (size_t i = 0; i < current->fields.size(); ++i)
      if (rt::same_name(current->fields[i].first, name)) return static_cast<int>(i);
    return -1;
  }
  // A position past the end makes at() throw, so a stale one fails loudly instead of reading
  // beyond the fields.
  bool get_at(std::string_view, int position, Value& out) override {
    ++by_position;
    out = current->fields.at(static_cast<size_t>(position)).second;
    return true;
  }
};

TEST_F(ExprTest, RememberedFieldPositionsFollowTheOpenTable) {
  PositionedAreas engine;
  PositionedAreas::Table first{1, {{"A", Value(1)}, {"B", Value(2)}}};
  PositionedAreas::Table second{2, {{"B", Value(20)}, {"C", Value(30)}}};
  PositionedAreas::Table third{3, {{"C", Value(300)}}};
  rt::set_field_access(&engine);
  // The variable B holds -1, a value no table has, so falling back to it can be recognised.
  rt::public_define("B", Value(-1));
  rt::BlockRef b = expr::compile("B");
  engine.current = &first;
  EXPECT_TRUE(same(b->eval({}), Value(2)));
  EXPECT_TRUE(same(b->eval({}), Value(2)));
  // B moves from position 1 to 0. The position remembered from the first table would read C and
  // give 30 instead of 20.
  engine.current = &second;  // the same name at another position
  EXPECT_TRUE(same(b->eval({}), Value(20)));
  engine.current = &third;  // no such field: the variable
  EXPECT_TRUE(same(b->eval({}), Value(-1)));
  engine.current = nullptr;  // no table: asked by name
  EXPECT_TRUE(same(b->eval({}), Value(-1)));
  // Two reads of the first table and one of the second went by position. The third table was asked
  // for a position, got -1, and the variable was used without a call of get(); the one read by
  // name comes from the evaluation with no table.
  EXPECT_EQ(engine.by_position, 3);
  EXPECT_EQ(engine.by_name, 1);
  EXPECT_TRUE(handler->errors.empty());
}

TEST_F(ExprTest, CodeBlockLiterals) {
  // The expressions of the body run in turn and the last gives the value: 2 + 3 = 5, not the 4 of
  // the first.
  rt::BlockRef b = expr::compile_block("{|p1, p2| p1 * 2, p1 + p2}");
  ASSERT_TRUE(b);
  EXPECT_TRUE(same(b->eval({Value(2), Value(3)}), Value(5)));
  EXPECT_EQ(b->source(), "{|p1, p2| p1 * 2, p1 + p2}");
  // a block value from compile() yields the block
  rt::BlockRef yields = expr::compile("{|e| ADD2(e, 1)}");
  Value inner = yields->eval({});
  ASSERT_TRUE(inner.is_block());
  EXPECT_TRUE(same(rt::eval_block(inner, {Value(1)}), Value(2)));
  // A text that is no block literal gives an empty reference and raises no error, as the empty
  // error list at the end confirms.
  EXPECT_FALSE(expr::compile_block("1 + 2"));
  // parameters are the block's own: a variable of that name is untouched
  expr::evaluate("EVAL({|N| N := 100}, 1)");
  EXPECT_TRUE(same(rt::var_value("N"), Value(4)));
  EXPECT_TRUE(handler->errors.empty());
}

// The inner scope ends the DOFILTER frame before the block runs under GRID. The name "(b)DOFILTER"
// must therefore come from the time of compiling and not from the caller.
TEST_F(ExprTest, BlockFrameIsNamedAfterTheProcedureThatCompiledIt) {
  rt::BlockRef b;
  {
    rt::FrameGuard frame("DOFILTER");
    b = expr::compile_block("{|| WHERE()}");
  }
  rt::FrameGuard frame("GRID");
  EXPECT_TRUE(same(b->eval({}), Value("WHERE<(b)DOFILTER")));
}

TEST_F(ExprTest, TextsEvaluatedAgainSeeTheCurrentState) {
  // the same text, evaluated again: procedures replaced, variables changed
  rt::register_procedure("STEP", [](rt::Args&) { return Value(1); });
  // 1 + 4 gives 5 at first; after both the procedure and the variable change, the same text gives
  // 10 + 0.
  EXPECT_TRUE(same(expr::evaluate("STEP() + N"), Value(5)));
  rt::register_procedure("STEP", [](rt::Args&) { return Value(10); });
  rt::var_set("N", Value(0));
  EXPECT_TRUE(same(expr::evaluate("STEP() + N"), Value(10)));
  // a block literal is named after the procedure evaluating the text each time
  Value first, second;
  {
    rt::FrameGuard frame("FIRST");
    first = expr::evaluate("{|| WHERE()}");
  }
  {
    rt::FrameGuard frame("SECOND");
    second = expr::evaluate("{|| WHERE()}");
  }
  EXPECT_TRUE(same(rt::eval_block(first), Value("WHERE<(b)FIRST")));
  EXPECT_TRUE(same(rt::eval_block(second), Value("WHERE<(b)SECOND")));
  // a text that failed to compile fails again
  expr::evaluate("1 +");
  expr::evaluate("1 +");
  // One error for each attempt: a failed text is reported again and not passed over in silence.
  EXPECT_EQ(handler->errors.size(), 2u);
}

// The handler's answer takes the place of the failed part and evaluation carries on from there.
// NOSUCHVAR + 1 with the answer 1 gives 2; 1 + 'a' + 2 - 1 with the answer 3 goes on as 3 + 2 - 1
// = 4; 10 / 0 * 2 + 1 with 0 gives 1. M->LETNUM fails although the field exists, since M-> looks
// at variables. Array indexes start at 1, so both 0 and 3 are out of bounds for {1, 2}.
TEST_F(ExprTest, FailuresRaiseErrorObjects) {
  struct Case {
    const char* text;
    int gencode;
    Value answer;  // what the handler answers
    Value want;    // the expression's value then
  } cases[] = {
      {"NOSUCHFN(1, 2)", rt::kErrNoFunction, Value(7), Value(7)},
      {"NOSUCHVAR + 1", rt::kErrNoVariable, Value(1), Value(2)},
      {"M->LETNUM", rt::kErrNoVariable, Value("v"), Value("v")},
      {"NOALIAS->LETNUM", rt::kErrNoAlias, Value("f"), Value("f")},
      {"FIELD->NOFIELD", rt::kErrNoAlias, Value("f"), Value("f")},
      {"1 + 'a'", rt::kErrArgument, Value(3), Value(3)},
      {"-'a'", rt::kErrArgument, Value(0), Value(0)},
      {"!1", rt::kErrArgument, Value(true), Value(true)},
      {"1 .AND. .T.", rt::kErrArgument, Value(false), Value(false)},
      {"1 = 'a'", rt::kErrArgument, Value(true), Value(true)},
      {"1 $ 'a'", rt::kErrArgument, Value(false), Value(false)},
      {"{1, 2}[3]", rt::kErrBound, Value("b"), Value("b")},
      {"{1, 2}[0]", rt::kErrBound, Value("b"), Value("b")},
      {"N[1]", rt::kErrArgument, Value(0), Value(0)},
      {"1 / 0", rt::kErrZeroDiv, Value(0), Value(0)},
      {"5 % 0 + 1", rt::kErrZeroDiv, Value(0), Value(1)},
      {"EVAL(1)", rt::kErrArgument, Value(0), Value(0)},
      // a run of operators goes on with the answer
      {"1 + 'a' + 2 - 1", rt::kErrArgument, Value(3), Value(4)},
      {"10 / 0 * 2 + 1", rt::kErrZeroDiv, Value(0), Value(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handler->errors.clear();
    handler->answer = c.answer;
    EXPECT_TRUE(same(expr::evaluate(c.text), c.want));
    // An assertion and not an expectation, because the next lines read the first entry.
    ASSERT_EQ(handler->errors.size(), 1u);
    EXPECT_EQ(handler->errors[0]->gencode, c.gencode);
    EXPECT_EQ(handler->errors[0]->subsystem.text(), "RUNTIME");
  }
}

TEST_F(ExprTest, ErrorObjectsCarryTheDetails) {
  expr::evaluate("NOSUCHFN(1, 'x')");
  ASSERT_EQ(handler->errors.size(), 1u);
  // Refers to an object held by the handler's list, so it must not be read after the clear()
  // below.
  const rt::ErrorObject& e = *handler->errors[0];
  EXPECT_EQ(e.operation, "NOSUCHFN");
  EXPECT_EQ(e.description.text(), "Undefined function");
  // The error carries the evaluated arguments of the failed call. This list counts from 0, unlike
  // rt::Args, so args[1] is the second argument.
  ASSERT_EQ(e.args.size(), 2u);
  EXPECT_TRUE(same(e.args[1], Value("x")));
  handler->errors.clear();
  expr::evaluate("8 / 0");
  ASSERT_EQ(handler->errors.size(), 1u);
  EXPECT_TRUE(handler->errors[0]->candefault);
  EXPECT_EQ(handler->errors[0]->operation, "/");
}

// A run of one precedence level's operators as long as a text may be
// compiles and evaluates, left to right, and its compiled form goes again.
TEST_F(ExprTest, LongRunsOfOperatorsCompileAndEvaluate) {
  // Handling that took one level of recursion per operator would go 200000 levels deep here.
  // Expected values follow from the count: 200000 operators join 200001 operands, so the sum of
  // ones is 200001 and the sum of x = 2 is 400002. The -1+1 row repeats half as often because each
  // piece holds two operators.
  const size_t kOperators = 200000;
  struct Case {
    std::string text;
    Value want;
  } cases[] = {
      {"1" + repeated("+1", kOperators), Value(static_cast<double>(kOperators + 1))},
      {"1" + repeated("^1", kOperators), Value(1)},
      {"2" + repeated("**1", kOperators), Value(2)},
      {"N" + repeated("*1", kOperators), Value(4)},
      {"N" + repeated("-1+1", kOperators / 2), Value(4)},
      {"'a'" + repeated("+'b'", kOperators), Value("a" + std::string(kOperators, 'b'))},
      {".T." + repeated(" == .T.", kOperators), Value(true)},
      {"EVAL({|x| x" + repeated("+x", kOperators) + "}, 2)", Value(2.0 * (kOperators + 1))},
  };
  for (const Case& c : cases) {
    // The texts are hundreds of thousands of characters long, so the trace shows just their start.
    SCOPED_TRACE(c.text.substr(0, 12));
    rt::BlockRef block = expr::compile(c.text);
    ASSERT_TRUE(block);
    EXPECT_TRUE(same(block->eval({}), c.want));
  }
  EXPECT_TRUE(handler->errors.empty());
  // each operand in turn, as it stands
  EXPECT_TRUE(same(expr::evaluate("(n := 1, (n := n + 1) * 10 + (n := n * 3) - n % 4)"), Value(24)));
}

// A block that calls itself, by EVAL, by ASCAN's test or through TYPE's
// probe, raises "calls nested too deep" once at the limit, through the
// process's handler; the levels are gone afterwards.
TEST_F(ExprTest, BlocksThatCallThemselvesStopAtTheCallLimit) {
  const std::string at_limit = "Calls nested too deep: " + std::to_string(rt::kCallLimit) + " levels";
  struct Case {
    std::string text;
    bool stack_short;  // refused where the stack runs short, before the limit
  } cases[] = {
      {"(b := {|| EVAL(b)}, EVAL(b))", false},
      {"(b := {|x| EVAL(b, x + 1)}, EVAL(b, 1))", false},
      {"(b := {|| ASCAN({1}, b)}, EVAL(b))", false},
      {"(b := {|| TYPE('EVAL(b)')}, EVAL(b))", false},
      // a text nested deep around the call
      {"(b := {|| " + repeated("-", 190) + "EVAL(b)}, EVAL(b))", true},
  };
  // The refused call yields a text, which outer levels may not accept: the row with the minus
  // signs negates it. Further errors can thus follow, so the checks look at the first error and
  // count those of kind kErrTooDeep.
  handler->answer = Value("refused");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    handler->errors.clear();
    expr::evaluate(c.text);
    ASSERT_FALSE(handler->errors.empty());
    const rt::ErrorObject& e = *handler->errors.front();
    EXPECT_EQ(e.gencode, rt::kErrTooDeep);
    const std::string& description = e.description.text();
    if (c.stack_short) {
      EXPECT_TRUE(description.starts_with("Calls nested too deep: ")) << description;
      // The fixed beginning of the message is 23 characters long; std::stoul reads the number
      // after it and stops at the blank before "levels".
      EXPECT_LT(std::stoul(description.substr(23)), rt::kCallLimit) << description;
    } else {
      EXPECT_EQ(description, at_limit);
    }
    // only the refused call raised it (what follows may fail on its answer)
    EXPECT_EQ(std::count_if(handler->errors.begin(), handler->errors.end(),
                            [](const auto& x) { return x->gencode == rt::kErrTooDeep; }),
              1);
    // Levels left behind would use up part of the limit for later calls, so the depth must be back
    // at 0 after each case.
    EXPECT_EQ(rt::call_depth(), 0u);
  }
  handler->errors.clear();
  EXPECT_TRUE(same(expr::evaluate("EVAL({|x| x * 2}, 21)"), Value(42)));
  EXPECT_TRUE(handler->errors.empty());
}

TEST_F(ExprTest, SyntaxErrorsNameTheText) {
  std::vector<std::string> texts = {
      "",       "1 +",     "(1",   "f(1",       "'abc",   "[abc",     "{1, 2",
      "{|a| a", "{|1| 2}", "1 2",  "a :=",      "1 := 2", "f() := 1", ".X.",
      "a->",    "@",       "1 ) ", "{|a, | a}", "a[1",    "a:",       std::string(300, '('),
  };
  // indexes and members nest as deep as brackets do
  texts.push_back("{1}" + repeated("[1]", 100000));
  texts.push_back("N" + repeated(":A", 100000));
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    handler->errors.clear();
    // Compiling gives an empty reference and raises exactly one error, whose operation is the
    // whole text, blanks included. The count is checked before evaluate() below, which compiles
    // the text again.
    EXPECT_FALSE(expr::compile(text));
    ASSERT_EQ(handler->errors.size(), 1u);
    EXPECT_EQ(handler->errors[0]->gencode, rt::kErrSyntax);
    EXPECT_EQ(handler->errors[0]->description.text(), "Syntax error");
    EXPECT_EQ(handler->errors[0]->operation, text);
    // A syntax error leaves nothing to go on with: the result is NIL, not the handler's answer,
    // which is 0 here.
    EXPECT_TRUE(same(expr::evaluate(text), Value()));
  }
}

TEST_F(ExprTest, RunTimeLibraryByName) {
  // An omitted array element counts towards LEN and is NIL, with type "U". TYPE evaluates its text
  // as a probe and answers with a code where the text fails: "U" for an unknown variable, "UE" for
  // a text that does not compile, "UI" for an unknown function.
  struct Case {
    const char* text;
    Value want;
  } cases[] = {
      {"LEN({1, , 3})", Value(3)},
      {"VALTYPE({1, , 3}[2])", Value("U")},
      {"ALLTRIM(STR(LETTYPE))", Value("1")},
      {"SUBSTR('2024/03/07', 6, 2) + SUBSTR('2024/03/07', 9, 2)", Value("0307")},
      {"AT('b', 'abc') > 0 .AND. MLCOUNT('a' + CHR(13) + CHR(10), 254) = 1", Value(true)},
      {"TYPE('1 + 1')", Value("N")},
      {"TYPE('LETNUM')", Value("C")},
      {"TYPE('NOSUCHVAR')", Value("U")},
      {"TYPE('1 +')", Value("UE")},
      {"TYPE('NOSUCHFN()')", Value("UI")},
      {"TYPE('{|| 1}')", Value("B")},
      {"EVAL(EVAL({|| {|a| UPPER(a)}}), 'x')", Value("X")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(same(expr::evaluate(c.text), c.want));
  }
  // the probing of TYPE reaches no handler, and the handler is back afterwards
  EXPECT_TRUE(handler->errors.empty());
  // The same unknown name that TYPE probed quietly must now reach the recorder, which shows that
  // the handler was put back.
  expr::evaluate("NOSUCHVAR");
  EXPECT_EQ(handler->errors.size(), 1u);
}

TEST_F(ExprTest, UnhandledFailureWithoutHandlerIsThrown) {
  // With NIL as the handler nobody can supply an answer, so the failure leaves evaluate() as a C++
  // exception.
  rt::set_error_handler(Value());
  EXPECT_THROW(expr::evaluate("NOSUCHFN()"), rt::UnhandledError);
}

TEST_F(ExprTest, SafeLiteralReadsBackAsTheText) {
  // The texts mix the three kinds of text delimiters with pieces of expressions. If a quote inside
  // a text ended its literal early, the rest would be read as code: "' + NOSUCHFN() + '" would
  // then call an unknown function and leave an error in the handler's list. The text with a zero
  // byte is given its length of 9, as the constructor would otherwise stop at the zero.
  const std::string texts[] = {
      "",
      "plain",
      "O'Brien",
      "say \"hi\"",
      "both ' and \"",
      "all three ' \" ]",
      "]'\"]'\"",
      "[x]",
      "a] + [b",
      "{|| QUIT()}",
      "' + NOSUCHFN() + '",
      "\" .OR. .T. .OR. \"",
      "LETNUM",
      "1=1) .OR. (1=1",
      "  blanks  ",
      "\r\n\t",
      std::string("zero\0byte", 9),
      rt::ar(u8"رسالة 'عاجلة' \"هامة\""),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::string lit = expr::literal(text);
    Value v = expr::evaluate(lit);
    EXPECT_TRUE(v.is_text());
    EXPECT_EQ(v.text(), text) << lit;
    // inside a larger expression the text stays one value
    Value term = expr::evaluate("'x' + " + lit + " == 'x' + " + lit);
    // A literal may have to be put together from several pieces, so it is also tried as an operand
    // between + and ==, where a loose piece would bind to its neighbours and change the result.
    EXPECT_TRUE(same(term, Value(true))) << lit;
  }
  EXPECT_TRUE(handler->errors.empty());
}

}  // namespace
