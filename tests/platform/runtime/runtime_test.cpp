// Run-time core: values, comparisons, variables, procedures, call levels,
// errors and the end of the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
  // The owner shows up again in the call levels: a block made here reports itself as "(b)" plus
  // this name, so the default gives "(b)TEST" and a handler made with "ERRORSYS" gives
  // "(b)ERRORSYS".
  return Value(rt::native_block(std::move(fn), "{||...}", std::move(owner)));
}

// The error handler, the end hook and the publics belong to the process, so they would leak into
// the next test if they were not cleared here. Procedures registered by a test are not removed,
// which is why the tests below each register names of their own.
struct HandlerReset : ::testing::Test {
  void TearDown() override {
    // The handler blocks capture locals of the test body by reference, so none may stay installed
    // once the body has returned. An empty value takes the handler away.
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

// Copying a Value that holds an array copies the reference and not the items: the write through b
// is read back through a.
TEST(Value, ArraysAreSharedByReference) {
  Value a = Value::array(2);
  Value b = a;
  b.items()[0] = Value("first");
  EXPECT_EQ(a.items()[0].text(), "first");
  EXPECT_EQ(a.items().size(), 2u);
}

// equal() compares texts only over the length of the right operand: "abc" = "ab" holds, "ab" =
// "abc" does not, and an empty right side matches any text. exact_equal() wants the lengths to
// agree as well. The empty value equals only itself, and comparing it with another kind is plainly
// false. No handler is installed, so an error raised by one of these pairs would throw and fail
// the test.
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

// The handler notes the code of each error and answers false. Three comparisons must leave three
// codes, so each one raises exactly once and then still returns a result.
TEST_F(HandlerReset, ComparingDifferentKindsRaisesTheArgumentError) {
  std::vector<int> codes;
  rt::set_error_handler(block([&](const rt::ValueList& args) {
    Value code;
    args[0].object()->get("GENCODE", code);
    codes.push_back(static_cast<int>(code.number()));
    return Value(false);
  }));
  EXPECT_FALSE(rt::equal(Value(1), Value("1")));
  EXPECT_FALSE(rt::exact_equal(Value(true), Value(1)));
  // The result 0 is the same as for equal values, so only the raised error tells the two outcomes
  // apart.
  EXPECT_EQ(rt::order(Value("a"), Value(rt::Date{3})), 0);
  EXPECT_EQ(codes, (std::vector<int>{rt::kErrArgument, rt::kErrArgument, rt::kErrArgument}));
}

// Only the sign of the result counts. Logicals have an order too, with false before true.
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
  // Both names are 64 characters long and differ in the last one, X against Y. With 63 characters
  // counting and case ignored they name one variable, so the value 7 stored under the first is
  // found under the second.
  std::string long_a = std::string(63, 'a') + "X";
  std::string long_b = std::string(63, 'A') + "Y";
  rt::public_define(long_a, Value(7));
  ASSERT_TRUE(rt::var_get(long_b, v));
  EXPECT_EQ(v.number(), 7);
  EXPECT_FALSE(rt::var_get("nosuch", v));
}

// INNER defines nothing itself: it finds SP1 in the level of its caller, which is still running.
// Once OUTER returns, the name no longer exists at all.
TEST_F(HandlerReset, PrivatesAreSeenByCalleesAndGoWhenTheirCallReturns) {
  rt::register_procedure("INNER", [](rt::Args&) { return rt::var_value("SP1"); });
  rt::register_procedure("OUTER", [](rt::Args&) {
    rt::private_define("SP1", Value("mine"));
    return rt::call("INNER");
  });
  EXPECT_EQ(rt::call("outer").text(), "mine");
  EXPECT_FALSE(rt::var_exists("SP1"));
}

// DEEP throws through MIDDLE, so neither procedure returns normally. The levels and their privates
// have to go during the unwinding, or the depth would stay two too high and SP1 and SP2 would
// remain visible.
TEST_F(HandlerReset, ACallUnwoundByAnExceptionTakesItsInnerCallsAndTheirPrivates) {
  rt::register_procedure("DEEP", [](rt::Args&) -> Value {
    rt::private_define("SP2", Value("deep"));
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
    // AGAIN and PEEK run at the levels MIDDLE and DEEP had. A name left over there would show up
    // as DEEP in frame_name(0), and a private left over would give "sees".
    return Value(rt::frame_name(0) + " " + (rt::var_exists("SP2") ? "sees" : "clean"));
  });
  rt::register_procedure("AGAIN", [](rt::Args&) { return rt::call("PEEK"); });
  EXPECT_EQ(rt::call("AGAIN").text(), "PEEK clean");
}

// While SHADOW runs, X means its private, so the assignment turns 2 into 3 and the public keeps 1.
// The assignment uses a lower-case x to show that it finds the same variable.
TEST_F(HandlerReset, PrivateShadowsPublicAndAssignmentGoesToTheVisibleOne) {
  rt::public_define("X", Value(1));
  rt::register_procedure("SHADOW", [](rt::Args&) {
    rt::private_define("X", Value(2));
    rt::var_set("x", Value(3));
    return rt::var_value("X");
  });
  EXPECT_EQ(rt::call("SHADOW").number(), 3);
  EXPECT_EQ(rt::var_value("X").number(), 1);
}

// var_set_or_private() has two outcomes. Y is already visible as a public, so it is overwritten
// and keeps 5 after the call; MYMAX exists nowhere, so it becomes a private of WORK and goes when
// WORK returns.
TEST_F(HandlerReset, WorkValuesOverwriteAGlobalOrLiveOnlyForTheCall) {
  rt::public_define("Y", Value(1));
  rt::register_procedure("WORK", [](rt::Args&) {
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
    // Arguments are numbered from 1, and reading one that was not passed gives the empty value.
    // The tens hold the count and the units tell whether the third is empty: two arguments give
    // 21, an empty third that was passed gives 31, and a third with a value gives 30.
    return Value(static_cast<double>(a.count()) * 10 + (a[3].is_empty() ? 1 : 0));
  });
  EXPECT_EQ(rt::call("countargs", {Value(1), Value(2)}).number(), 21);
  EXPECT_EQ(rt::call("COUNTARGS", {Value(1), Value(2), Value()}).number(), 31);
  EXPECT_EQ(rt::call("COUNTARGS", {Value(1), Value(2), Value(3)}).number(), 30);
}

// The name that could not be found travels in the error's OPERATION, and whatever the handler
// returns becomes the value of the failed call.
TEST_F(HandlerReset, UndefinedFunctionRaisesCode12AndGivesTheHandlersAnswer) {
  std::string operation;
  rt::set_error_handler(block([&](const rt::ValueList& args) {
    Value op;
    args[0].object()->get("OPERATION", op);
    operation = op.text();
    return Value("substitute");
  }));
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
    for (size_t level = 0; level < 5; ++level) seen.emplace_back(rt::frame_name(level), rt::frame_line(level));
    return Value(0);
  });
  rt::set_error_handler(block([](const rt::ValueList& args) { return rt::call("DEFERROR", {args[0]}); }, "ERRORSYS"));
  rt::register_procedure("FAILS", [](rt::Args&) {
    // The line belongs to the level that sets it and stays readable while the handler runs above
    // it: FAILS keeps 12 and CALLER keeps 4. DEFERROR and the block set none and report 0.
    rt::set_line(12);
    return rt::raise(rt::make_error(rt::kErrZeroDiv, "Division by zero", "/"));
  });
  rt::register_procedure("CALLER", [](rt::Args&) {
    rt::set_line(4);
    return rt::call("FAILS");
  });
  // The 0 is DEFERROR's answer, handed back through the handler block, raise(), FAILS and CALLER.
  EXPECT_EQ(rt::call("CALLER").number(), 0);
  std::vector<std::pair<std::string, int>> expected = {
      {"DEFERROR", 0}, {"(b)ERRORSYS", 0}, {"FAILS", 12}, {"CALLER", 4}, {"", 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(rt::call_depth(), 0u);
}

// --- calls nested too deep

// Records each error raised as "code description: operation" and answers
// "refused"; its block is a level of its own, as the system's handler is.
struct CallDepth : HandlerReset {
  std::vector<std::string> raised;
  void SetUp() override {
    // The block captures this, so it must be gone before the fixture is; the inherited TearDown
    // removes it in time.
    rt::set_error_handler(block(
        [this](const rt::ValueList& args) {
          auto e = std::dynamic_pointer_cast<rt::ErrorObject>(args.at(0).object());
          raised.push_back(std::to_string(e->gencode) + " " + e->description.text() + ": " + e->operation);
          return Value("refused");
        },
        "ERRORSYS"));
  }
  // Builds the exact text the handler records for a refused call, so the tests check the code, the
  // number of levels and the refused name in one comparison.
  static std::string too_deep(size_t levels, const std::string& operation) {
    return std::to_string(rt::kErrTooDeep) + " Calls nested too deep: " + std::to_string(levels) +
           " levels: " + operation;
  }
};

// A procedure by name and a block, each calling itself with a private of
// its own at every level: the call past the limit is not made, the error
// goes to the handler once, whose answer is that call's value, and every
// level is gone afterwards with its private.
TEST_F(CallDepth, ACallPastTheLimitRaisesTheErrorInsteadOfRunning) {
  size_t deepest = 0;
  // Runs first at every level, so deepest ends as the depth of the last call that was really made.
  // Each level also gets an SP1 of its own, which gives the clean-up something to leave behind if
  // it fails.
  auto enter = [&] {
    deepest = std::max(deepest, rt::call_depth());
    rt::private_define("SP1", Value(static_cast<double>(rt::call_depth())));
  };
  rt::register_procedure("SELF", [&](rt::Args&) {
    enter();
    return rt::call("SELF");
  });
  // Declared before it is assigned because the block calls itself through this variable, which it
  // captures by reference.
  Value self_block;
  self_block = block([&](const rt::ValueList&) {
    enter();
    return rt::eval_block(self_block);
  });
  struct Case {
    const char* name;
    std::function<Value()> start;
    // The operation the error must name: the procedure's name, or for a block "(b)" and its owner.
    std::string refused;
  } cases[] = {
      {"procedure", [] { return rt::call("SELF"); }, "SELF"},
      {"block", [&] { return rt::eval_block(self_block); }, "(b)TEST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raised.clear();
    deepest = 0;
    EXPECT_EQ(c.start().text(), "refused");
    // The call that reaches the limit still runs; the next one is refused.
    EXPECT_EQ(deepest, rt::kCallLimit);
    EXPECT_EQ(raised, std::vector<std::string>{too_deep(rt::kCallLimit, c.refused)});
    EXPECT_EQ(rt::call_depth(), 0u);
    EXPECT_FALSE(rt::var_exists("SP1"));
  }
  // the calls run again as before
  rt::register_procedure("FIVE", [](rt::Args&) { return Value(5); });
  EXPECT_EQ(rt::call("FIVE").number(), 5);
  self_block = Value();
}

// Another error raised at the limit reaches the handler as itself: the
// handler has room for calls of its own there.
TEST_F(CallDepth, TheHandlerRunsItsCallsForAnErrorRaisedAtTheLimit) {
  rt::register_procedure("DOWN", [](rt::Args&) {
    // Stops calling exactly at the limit, so the error raised below is the procedure's own and not
    // the one for nesting too deep.
    if (rt::call_depth() < rt::kCallLimit) return rt::call("DOWN");
    return rt::raise(rt::make_error(rt::kErrBound, "Bound error", "array access"));
  });
  std::vector<size_t> noted;
  rt::register_procedure("NOTE", [&](rt::Args&) {
    noted.push_back(rt::call_depth());
    return Value(true);
  });
  rt::set_error_handler(block(
      [&](const rt::ValueList& args) {
        auto e = std::dynamic_pointer_cast<rt::ErrorObject>(args.at(0).object());
        raised.push_back(std::to_string(e->gencode));
        rt::call("NOTE");
        return Value("handled");
      },
      "ERRORSYS"));
  EXPECT_EQ(rt::call("DOWN").text(), "handled");
  EXPECT_EQ(raised, std::vector<std::string>{std::to_string(rt::kErrBound)});
  // The handler's block is the first level above the limit and NOTE the second, hence the 2.
  EXPECT_EQ(noted, std::vector<size_t>{rt::kCallLimit + 2});
}

// A handler that itself calls without end stops at its room: the call past
// it gives the empty value, quietly, and the handler finishes.
TEST_F(CallDepth, AHandlerThatNestsWithoutEndIsStoppedAtItsRoom) {
  size_t deepest = 0, handled = 0;
  rt::register_procedure("HSELF", [&](rt::Args&) {
    deepest = std::max(deepest, rt::call_depth());
    return rt::call("HSELF");
  });
  rt::set_error_handler(block(
      [&](const rt::ValueList&) {
        ++handled;
        Value inner = rt::call("HSELF");
        // An empty value is what the stopped call hands back through all the levels of HSELF; any
        // other result would turn the answer into "?".
        return Value(inner.is_empty() ? "handled" : "?");
      },
      "ERRORSYS"));
  EXPECT_EQ(rt::raise(rt::make_error(rt::kErrBound, "Bound error")).text(), "handled");
  // One run of the handler shows that the call stopped inside it raised no second error.
  EXPECT_EQ(handled, 1u);
  // The handler was started from depth 0 and yet its calls reach past the ordinary limit, since
  // the extra levels are open to it wherever the error was raised.
  EXPECT_EQ(deepest, rt::kCallLimit + rt::kHandlerLevels);
  EXPECT_EQ(rt::call_depth(), 0u);
}

// A call that uses much more stack than usual is refused where the stack
// runs short, before the limit of levels: the error names the levels reached.
TEST_F(CallDepth, ACallIsRefusedWhereTheStackRunsShort) {
  size_t deepest = 0;
  rt::register_procedure("WIDE", [&](rt::Args&) {
    // Volatile, with both ends written and read again after the inner call, so the compiler has to
    // keep the 64 KB in the frame of every level.
    volatile char room[64 * 1024];
    room[0] = 1;
    room[sizeof room - 1] = 2;
    deepest = std::max(deepest, rt::call_depth());
    Value inner = rt::call("WIDE");
    // The refusal arrives as text and is passed up unchanged; a number here would mean the inner
    // call was not refused.
    return inner.is_text() ? inner : Value(room[0] + room[sizeof room - 1]);
  });
  EXPECT_EQ(rt::call("WIDE").text(), "refused");
  EXPECT_LT(deepest, rt::kCallLimit);
  // The lower bound catches a check that refuses far too early, the upper one above a check that
  // does not look at the stack at all.
  EXPECT_GT(deepest, 10u);
  EXPECT_EQ(raised, std::vector<std::string>{too_deep(deepest, "WIDE")});
  EXPECT_EQ(rt::call_depth(), 0u);
}

// Values nested 100,000 deep (far deeper than the stack could free them one
// inside the other), each kind holding the next, are freed without recursion.
TEST(Value, DeepChainsAreFreed) {
  const size_t kDepth = 100000;
  struct Case {
    const char* name;
    std::function<Value(Value)> around;  // a value that holds the one given
  } cases[] = {
      {"arrays", [](Value inner) { return Value::array({std::move(inner)}); }},
      {"blocks", [](Value inner) { return block([inner](const rt::ValueList&) { return inner; }); }},
      {"objects",
       [](Value inner) {
         auto e = std::make_shared<rt::ErrorObject>();
         e->args.push_back(std::move(inner));
         return Value(rt::ObjectRef(e));
       }},
      {"mixed",
       [](Value inner) {
         // Each link is a block holding an array whose second item is the rest of the chain, so
         // freeing has to cross from one kind to the other at every step, with a small array
         // beside it.
         return block(
             [held = Value::array({Value::array(2), std::move(inner)})](const rt::ValueList&) { return held; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value innermost = Value::array(1);
    // Watches the array at the far end without owning it: it expires only when the whole chain
    // down to it has been freed.
    std::weak_ptr<rt::ValueList> last = innermost.array_ref();
    Value chain = innermost;
    // Leaves the chain as the only owner. With this second reference the array would outlive the
    // chain and the last check would fail.
    innermost = Value();
    for (size_t i = 0; i < kDepth; ++i) chain = c.around(std::move(chain));
    EXPECT_FALSE(last.expired());
    chain = Value();
    EXPECT_TRUE(last.expired());
  }
  // and a chain dropped by the destructor of the value that holds it
  std::weak_ptr<rt::ValueList> last;
  {
    Value chain = Value::array(1);
    last = chain.array_ref();
    for (size_t i = 0; i < kDepth; ++i) chain = Value::array({std::move(chain)});
  }
  EXPECT_TRUE(last.expired());
}

TEST_F(HandlerReset, TheEndOfTheProcessIsObservedThroughTheHook) {
  rt::end_by_exception();
  // The return type is spelled out because the body returns nothing: end_process() leaves by the
  // exception that end_by_exception() asked for.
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

// Globals, because the functions put on the exit list below capture nothing and have no other way
// to report their order.
int g_exit_order = 0;
int g_first = 0, g_second = 0;
TEST(Process, AtExitListRunsInReverseAndHolds32) {
  // Empties the list first, so that the count to 32 does not depend on what was registered
  // earlier.
  rt::run_at_exit();
  g_exit_order = 0;
  ASSERT_TRUE(rt::add_at_exit([] { g_first = ++g_exit_order; }));
  ASSERT_TRUE(rt::add_at_exit([] { g_second = ++g_exit_order; }));
  // Two entries are in the list already; thirty more fill it, and the next one is refused.
  for (int i = 2; i < 32; ++i) ASSERT_TRUE(rt::add_at_exit([] {}));
  EXPECT_FALSE(rt::add_at_exit([] {}));
  rt::run_at_exit();
  EXPECT_EQ(g_second, 1);
  EXPECT_EQ(g_first, 2);
}

// The two ends differ: spaces, tabs and line ends are dropped at the start, but only spaces at the
// end. So "x \r\n" stays whole, and "ab  \t " loses just the space after the tab.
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
  // The brace follows z directly in the character table and \xE0 lies above ASCII, so a range that
  // is too wide or a conversion that follows the locale would change them.
  EXPECT_EQ(rt::upper("abz{}" + arabic + "\xE0"), "ABZ{}" + arabic + "\xE0");
  EXPECT_TRUE(rt::same_name("Win1", "WIN1"));
  EXPECT_FALSE(rt::same_name("win1", "win12"));
}

TEST(Text, CodePage1256RoundTrips) {
  // Starts at 1, leaving out the zero byte. Each byte has to survive both trips, so no two may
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
  // A character the code page does not have becomes a question mark, so this direction can lose
  // text.
  EXPECT_EQ(rt::utf16_to_cp1256(u"\u4E2D"), "?");
  std::string text = rt::ar(u8"سجل الرسائل الواردة والصادرة، ١٢٣؟");
  // The text is already in code page bytes here, so only the way out and back is compared, not
  // what ar() made of the literal.
  EXPECT_EQ(rt::utf8_to_cp1256(rt::cp1256_to_utf8(text)), text);
}

}  // namespace
