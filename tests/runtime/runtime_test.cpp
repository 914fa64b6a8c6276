// Run-time core: values, comparisons, variables, procedures, call levels,
// errors and the end of the process.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/callstack.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/runtime/value.h"
#include "platform/runtime/variables.h"

namespace {

using rt::Value;

// A block of the procedure `owner`, as the system's blocks are named.
Value block(rt::BlockFunction fn, std::string owner = "TEST") {
  // The owner becomes part of the block's name on the call stack: CallLevelsInsideTheHandler
  // expects "(b)ERRORSYS" for a block owned by "ERRORSYS".
  return Value(rt::native_block(std::move(fn), "{||...}", std::move(owner)));
}

// The error handler, the end hook and the public variables outlive a single test, so each is
// cleared after every test that uses this fixture. Registered procedures are not removed here,
// which is why the tests register different names.
struct HandlerReset : ::testing::Test {
  void TearDown() override {
    rt::set_error_handler(Value());
    rt::set_end_hook({});
    rt::clear_publics();
  }
};

TEST(Value, TypeLetters) {
  struct Case {
    Value v;
    char letter;
  } cases[] = {
      {Value(), 'U'},          {Value(1.5), 'N'},        {Value("x"), 'C'},
      {Value(true), 'L'},      {Value(rt::Date{2451545}), 'D'}, {Value::array(2), 'A'},
      {block([](auto&) { return Value(); }), 'B'},
      {Value(rt::ObjectRef(std::make_shared<rt::ErrorObject>())), 'O'},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.type_letter(), c.letter);
}

// Copying an array value copies a reference to the same items, so a write through b is visible
// through a.
TEST(Value, ArraysAreSharedByReference) {
  Value a = Value::array(2);
  Value b = a;
  b.items()[0] = Value("first");
  EXPECT_EQ(a.items()[0].text(), "first");
  EXPECT_EQ(a.items().size(), 2u);
}

// equal() is not symmetric: the right side only has to be a prefix of the left. "abc" = "ab"
// holds, "ab" = "abc" does not, and an empty right side matches any string. exact_equal() needs
// the whole string. An empty value equals only another empty value, and comparing it with a
// number, string or logical gives false without raising: no handler is installed here, so a raise
// would throw.
TEST_F(HandlerReset, EqualityRules) {
  struct Case {
    Value a, b;
    bool eq, exact;
  } cases[] = {
      {Value("abc"), Value("ab"), true, false},
      {Value("ab"), Value("abc"), false, false},
      {Value("abc"), Value(""), true, false},
      {Value(""), Value(""), true, true},
      {Value("abc"), Value("abc"), true, true},
      {Value(), Value(), true, true},
      {Value(), Value(0), false, false},
      {Value(""), Value(), false, false},
      {Value(false), Value(), false, false},
      {Value(2), Value(2.0), true, true},
      {Value(true), Value(true), true, true},
      {Value(rt::Date{5}), Value(rt::Date{5}), true, true},
      {Value(rt::Date{}), Value(rt::Date{6}), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::equal(c.a, c.b), c.eq) << c.a.type_letter() << c.a.text() << "=" << c.b.text();
    EXPECT_EQ(rt::exact_equal(c.a, c.b), c.exact);
  }
}

TEST_F(HandlerReset, ComparingDifferentKindsRaisesTheArgumentError) {
  std::vector<int> codes;
  // The handler receives the error object as its first argument. Because it returns instead of
  // throwing, the comparison goes on and yields a plain result: false from the two equality calls,
  // 0 from order().
  rt::set_error_handler(block([&](const rt::ValueList& args) {
    Value code;
    args[0].object()->get("GENCODE", code);
    codes.push_back(static_cast<int>(code.number()));
    return Value(false);
  }));
  EXPECT_FALSE(rt::equal(Value(1), Value("1")));
  EXPECT_FALSE(rt::exact_equal(Value(true), Value(1)));
  EXPECT_EQ(rt::order(Value("a"), Value(rt::Date{3})), 0);
  // Exactly one entry per comparison, so a comparison that raised twice would fail here too.
  EXPECT_EQ(codes, (std::vector<int>{rt::kErrArgument, rt::kErrArgument, rt::kErrArgument}));
}

// Only the sign of the result is checked, not its size. False sorts before true.
TEST(Value, Ordering) {
  EXPECT_LT(rt::order(Value(1), Value(2)), 0);
  EXPECT_GT(rt::order(Value("b"), Value("a")), 0);
  EXPECT_LT(rt::order(Value(rt::Date{1}), Value(rt::Date{2})), 0);
  EXPECT_LT(rt::order(Value(false), Value(true)), 0);
  EXPECT_EQ(rt::order(Value("x"), Value("x")), 0);
}

TEST_F(HandlerReset, PublicVariablesAreCaseInsensitiveAnd63CharactersCount) {
  rt::public_define("MySe", Value("1=1"));
  Value v;
  ASSERT_TRUE(rt::var_get("myse", v));
  EXPECT_EQ(v.text(), "1=1");
  // The two names differ in case and in their 64th character only, so they name the same variable
  // and the value 7 is found through either.
  std::string long_a = std::string(63, 'a') + "X";
  std::string long_b = std::string(63, 'A') + "Y";
  rt::public_define(long_a, Value(7));
  ASSERT_TRUE(rt::var_get(long_b, v));
  EXPECT_EQ(v.number(), 7);
  EXPECT_FALSE(rt::var_get("nosuch", v));
}

TEST_F(HandlerReset, PrivatesAreSeenByCalleesAndGoWhenTheirCallReturns) {
  // SP1 is not defined in INNER; it is looked up by name when the line runs and found at the level
  // of its caller, OUTER.
  rt::register_procedure("INNER", [](rt::Args&) { return rt::var_value("SP1"); });
  rt::register_procedure("OUTER", [](rt::Args&) {
    rt::private_define("SP1", Value("mine"));
    return rt::call("INNER");
  });
  EXPECT_EQ(rt::call("outer").text(), "mine");
  EXPECT_FALSE(rt::var_exists("SP1"));
}

TEST_F(HandlerReset, ACallUnwoundByAnExceptionTakesItsInnerCallsAndTheirPrivates) {
  rt::register_procedure("DEEP", [](rt::Args&) -> Value {
    rt::private_define("SP2", Value("deep"));
    // A plain C++ exception, not a raised run-time error, so two call levels have to be removed by
    // unwinding alone.
    throw std::runtime_error("unwound");
  });
  rt::register_procedure("MIDDLE", [](rt::Args&) {
    rt::private_define("SP1", Value("middle"));
    return rt::call("DEEP");
  });
  size_t depth = rt::call_depth();
  EXPECT_THROW(rt::call("MIDDLE"), std::runtime_error);
  EXPECT_EQ(rt::call_depth(), depth);
  EXPECT_FALSE(rt::var_exists("SP1"));
  EXPECT_FALSE(rt::var_exists("SP2"));
  // the next calls at those levels start with their own name and no privates
  rt::register_procedure("PEEK", [](rt::Args&) {
    return Value(rt::frame_name(0) + " " + (rt::var_exists("SP2") ? "sees" : "clean"));
  });
  // The extra call puts PEEK at the depth where DEEP had defined SP2. A private left behind at
  // that level would make it answer "sees".
  rt::register_procedure("AGAIN", [](rt::Args&) { return rt::call("PEEK"); });
  EXPECT_EQ(rt::call("AGAIN").text(), "PEEK clean");
}

TEST_F(HandlerReset, PrivateShadowsPublicAndAssignmentGoesToTheVisibleOne) {
  rt::public_define("X", Value(1));
  rt::register_procedure("SHADOW", [](rt::Args&) {
    rt::private_define("X", Value(2));
    // The lookup ignores case and meets the private X before the public one, so the private
    // becomes 3 and the public stays 1.
    rt::var_set("x", Value(3));
    return rt::var_value("X");
  });
  EXPECT_EQ(rt::call("SHADOW").number(), 3);
  EXPECT_EQ(rt::var_value("X").number(), 1);
}

TEST_F(HandlerReset, WorkValuesOverwriteAGlobalOrLiveOnlyForTheCall) {
  rt::public_define("Y", Value(1));
  rt::register_procedure("WORK", [](rt::Args&) {
    // Y already exists as a public, so it is overwritten and keeps 5 after the call. MYMAX does
    // not exist yet, so it becomes a private of WORK and goes when WORK returns.
    rt::var_set_or_private("Y", Value(5));
    rt::var_set_or_private("MYMAX", Value(9));
    return rt::var_value("MYMAX");
  });
  EXPECT_EQ(rt::call("WORK").number(), 9);
  EXPECT_EQ(rt::var_value("Y").number(), 5);
  EXPECT_FALSE(rt::var_exists("MYMAX"));
}

TEST_F(HandlerReset, ProceduresSeeTheNumberOfArgumentsPassed) {
  rt::register_procedure("COUNTARGS", [](rt::Args& a) {
    // Packs two answers into one number: the tens give the count, the units are 1 if the third
    // argument is empty. Two arguments give 21; an explicit empty third one is counted and gives
    // 31; a filled one gives 30. Reading past the count yields an empty value.
    return Value(static_cast<double>(a.count()) * 10 + (a[3].is_empty() ? 1 : 0));
  });
  EXPECT_EQ(rt::call("countargs", {Value(1), Value(2)}).number(), 21);
  EXPECT_EQ(rt::call("COUNTARGS", {Value(1), Value(2), Value()}).number(), 31);
  EXPECT_EQ(rt::call("COUNTARGS", {Value(1), Value(2), Value(3)}).number(), 30);
}

TEST_F(HandlerReset, UndefinedFunctionRaisesCode12AndGivesTheHandlersAnswer) {
  std::string operation;
  rt::set_error_handler(block([&](const rt::ValueList& args) {
    Value op;
    args[0].object()->get("OPERATION", op);
    operation = op.text();
    return Value("substitute");
  }));
  // The handler's return value takes the place of the missing procedure's result.
  EXPECT_EQ(rt::call("NO_SUCH_PROC").text(), "substitute");
  EXPECT_EQ(operation, "NO_SUCH_PROC");
}

TEST_F(HandlerReset, RaiseWithoutHandlerThrows) {
  EXPECT_THROW(rt::raise(rt::make_error(rt::kErrBound, "Bound error")), rt::UnhandledError);
}

TEST_F(HandlerReset, CallLevelsInsideTheHandler) {
  // level 0 the handler, 1 its installation block, 2 the failing procedure
  std::vector<std::pair<std::string, int>> seen;
  rt::register_procedure("DEFERROR", [&](rt::Args&) {
    // Reads one level more than exists: past the outermost call the name is empty and the line is
    // 0.
    for (size_t level = 0; level < 5; ++level) seen.emplace_back(rt::frame_name(level), rt::frame_line(level));
    return Value(0);
  });
  rt::set_error_handler(block([](const rt::ValueList& args) { return rt::call("DEFERROR", {args[0]}); }, "ERRORSYS"));
  rt::register_procedure("FAILS", [](rt::Args&) {
    rt::set_line(12);
    // The handler's 0 comes back as the result of raise() and passes through FAILS and CALLER to
    // the test.
    return rt::raise(rt::make_error(rt::kErrZeroDiv, "Division by zero", "/"));
  });
  rt::register_procedure("CALLER", [](rt::Args&) {
    rt::set_line(4);
    return rt::call("FAILS");
  });
  EXPECT_EQ(rt::call("CALLER").number(), 0);
  std::vector<std::pair<std::string, int>> expected = {
      {"DEFERROR", 0}, {"(b)ERRORSYS", 0}, {"FAILS", 12}, {"CALLER", 4}, {"", 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(rt::call_depth(), 0u);
}

TEST_F(HandlerReset, TheEndOfTheProcessIsObservedThroughTheHook) {
  // Must come before the call: it makes end_process() throw ProcessEnded, where otherwise the test
  // program itself would end.
  rt::end_by_exception();
  rt::register_procedure("QUITS", [](rt::Args&) -> Value { rt::end_process(0, rt::EndKind::Immediate); });
  try {
    rt::call("QUITS");
    FAIL() << "the process did not end";
  } catch (const rt::ProcessEnded& e) {
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.kind, rt::EndKind::Immediate);
  }
  EXPECT_EQ(rt::call_depth(), 0u);
}

// Globals, so that the exit functions can record their order without capturing anything.
int g_exit_order = 0;
int g_first = 0, g_second = 0;
TEST(Process, AtExitListRunsInReverseAndHolds32) {
  // Runs whatever is already registered first, so that all 32 places are free for this test.
  rt::run_at_exit();
  g_exit_order = 0;
  ASSERT_TRUE(rt::add_at_exit([] { g_first = ++g_exit_order; }));
  ASSERT_TRUE(rt::add_at_exit([] { g_second = ++g_exit_order; }));
  // Starts at 2 because two functions are already in the list; these 30 fill it and the next one
  // is refused.
  for (int i = 2; i < 32; ++i) ASSERT_TRUE(rt::add_at_exit([] {}));
  EXPECT_FALSE(rt::add_at_exit([] {}));
  rt::run_at_exit();
  EXPECT_EQ(g_second, 1);
  EXPECT_EQ(g_first, 2);
}

// The two ends differ: tabs and line ends are removed from the front, but only spaces from the
// back, so "x \r\n" stays as it is.
TEST(Text, Trimming) {
  struct Case {
    const char* in;
    const char* trimmed;
  } cases[] = {
      {"  abc  ", "abc"},     {"\t\r\n x\t", "x\t"}, {"x \r\n", "x \r\n"},
      {"", ""},               {"   ", ""},            {" a b ", "a b"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::trim(c.in), c.trimmed) << c.in;
  EXPECT_EQ(rt::trim_end("ab  \t "), "ab  \t");
  EXPECT_EQ(rt::trim_start(" \tab "), "ab ");
}

TEST(Text, UpperCasesOnlyAtoZ) {
  std::string arabic = rt::ar(u8"رسالة");
  // "{" directly follows "z" in ASCII, so a range one too wide would change it. Bytes above 127
  // must pass through untouched.
  EXPECT_EQ(rt::upper("abz{}" + arabic + "\xE0"), "ABZ{}" + arabic + "\xE0");
  EXPECT_TRUE(rt::same_name("Win1", "WIN1"));
  EXPECT_FALSE(rt::same_name("win1", "win12"));
}

TEST(Text, CodePage1256RoundTrips) {
  // Every byte except 0 must survive both conversions, which also means that no two bytes may
  // share a character.
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(rt::utf16_to_cp1256(rt::cp1256_to_utf16(one)), one) << b;
    EXPECT_EQ(rt::utf8_to_cp1256(rt::cp1256_to_utf8(one)), one) << b;
  }
  // a few letters checked against the code page itself
  EXPECT_EQ(rt::ar(u8"ا"), "\xC7");
  EXPECT_EQ(rt::ar(u8"ي"), "\xED");
  EXPECT_EQ(rt::ar(u8"پ"), "\x81");
  EXPECT_EQ(rt::cp1256_to_utf16("\xE1"), u"\u0644");
  // A character with no place in the code page becomes a question mark.
  EXPECT_EQ(rt::utf16_to_cp1256(u"\u4E2D"), "?");
  std::string text = rt::ar(u8"سجل الرسائل الواردة والصادرة، ١٢٣؟");
  // The comparison starts from the code-page form, so anything replaced by the first conversion
  // does not count as a difference.
  EXPECT_EQ(rt::utf8_to_cp1256(rt::cp1256_to_utf8(text)), text);
}

}  // namespace
