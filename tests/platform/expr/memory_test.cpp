// What evaluations leave behind: values that hold themselves are freed once
// nothing else holds them, and the compiled-text cache stays within its
// bound in bytes while repeated texts are still found there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/expr/expr.h"
#include "platform/runtime/collector.h"
#include "platform/runtime/variables.h"

namespace {

using rt::Value;

struct Memory : ::testing::Test {
  void SetUp() override { expr::register_library(); }
  void TearDown() override { rt::clear_publics(); }
  // Containers alive once every ring nothing holds is gone.
  static size_t settled() {
    rt::collect_cycles();
    return rt::live_containers();
  }
};

TEST_F(Memory, TextsThatMakeRingsLeaveNothingBehind) {
  const char* texts[] = {
      "(a := {}, AADD(a, a), .T.)",
      "(a := {}, AADD(a, a), AADD(a, SPACE(100)), .T.)",
      "(a := {}, AADD(a, {a}), .T.)",
      "(b := EVAL({|x| x := {|| x}, x}), .T.)",
      // an array that holds a block whose parameter holds the array
      "(a := {}, AADD(a, EVAL({|x| {|| x}}, a)), .T.)",
      // nested blocks: the inner one sees the outer one's parameter
      "(b := EVAL({|x| {|y| x := {y, {|| x}}}}, 1), EVAL(b, 2), .T.)",
  };
  for (const char* text : texts) {
    ASSERT_TRUE(expr::evaluate(text).logical()) << text;  // compiled and kept
    rt::clear_publics();
    const size_t before = settled();
    size_t most = 0;
    for (int i = 0; i < 10000; ++i) {
      expr::evaluate(text);
      most = std::max(most, rt::live_containers());
    }
    // collected as it goes, at the end of an evaluation
    EXPECT_LE(most, before + 4 * rt::kMinCreations) << text;
    rt::clear_publics();
    EXPECT_EQ(settled(), before) << text;
  }
}

TEST_F(Memory, RingsStillHeldByAVariableStayWhole) {
  expr::evaluate("(a := {}, AADD(a, a), AADD(a, 'kept'))");
  expr::evaluate("(b := EVAL({|x| x := {|| x}, x}))");
  expr::evaluate("(c := EVAL({|x| {|| x}}, {}), AADD(EVAL(c), c))");
  Value held = expr::evaluate("(d := {}, AADD(d, d), d)");
  expr::evaluate("d := NIL");

  rt::collect_cycles();

  const char* checks[] = {
      "LEN(a) == 2 .AND. a[1][1][1][2] == 'kept'",
      "VALTYPE(EVAL(EVAL(EVAL(b)))) == 'B'",
      "VALTYPE(EVAL(EVAL(c)[1])) == 'A'",
  };
  for (const char* check : checks) EXPECT_TRUE(expr::evaluate(check).logical()) << check;
  ASSERT_EQ(held.items().size(), 1u);
  EXPECT_EQ(held.items()[0].array_ref(), held.array_ref());
}

// A distinct text of about 20 KB whose value is n.
std::string large_text(int n) {
  std::string text = "({";
  while (text.size() < 20 * 1024) text += "1, 22, 333, ";
  return text + "4}, " + std::to_string(n) + ")";
}

TEST_F(Memory, TheCompiledTextCacheStaysWithinItsBoundAndKeepsRepeatedTexts) {
  constexpr size_t kBound = 4u << 20;
  // the framework's texts, evaluated again on every pass
  std::vector<std::string> repeated;
  for (int i = 0; i < 200; ++i) repeated.push_back("LEN('" + std::to_string(i) + "') + " + std::to_string(i));
  for (const std::string& text : repeated) expr::evaluate(text);

  for (int pass = 0; pass < 30; ++pass) {
    ASSERT_EQ(expr::evaluate(large_text(pass)).number(), pass);
    expr::CompiledTextFigures before = expr::compiled_text_figures();
    for (const std::string& text : repeated) expr::evaluate(text);
    expr::CompiledTextFigures after = expr::compiled_text_figures();
    EXPECT_EQ(after.hits - before.hits, repeated.size()) << "pass " << pass;
    EXPECT_EQ(after.misses, before.misses) << "pass " << pass;
    EXPECT_LE(after.bytes, kBound);
  }
  // the large texts took their room, more than one of them fits
  expr::CompiledTextFigures figures = expr::compiled_text_figures();
  EXPECT_GT(figures.bytes, kBound / 2);
  EXPECT_GT(figures.texts, repeated.size() + 1);
  // a large text met again is found too, while it is kept
  const size_t hits = figures.hits;
  expr::evaluate(large_text(29));
  EXPECT_EQ(expr::compiled_text_figures().hits, hits + 1);
}

}  // namespace
