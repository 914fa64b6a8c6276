// The step map's appenders: stored as given, counted, first match kept for the reader.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/variables.h"
#include "tests/framework/core/framework_support.h"

namespace {

using fw_test::same;
using rt::Value;

struct StepMapTest : fw_test::FrameworkTest {};

TEST_F(StepMapTest, AppendersStoreTheirArgumentsAndAnswerTheNewCount) {
  const char* address = "Circuits\\Main\\Main\\Main";
  EXPECT_TRUE(same(expr::evaluate("QV_ESARES('Circuits\\Main\\Main\\Main', 53)"), Value(1)));
  EXPECT_TRUE(same(expr::evaluate("QV_ESAGOAL('Circuits\\Main\\Main\\Main', 'Main')"), Value(1)));
  for (int i = 1; i <= 640; ++i) {
    Value n = fw::QV_ESASTEP(Value(address), Value("Step " + std::to_string(i)), Value(i), Value(i));
    ASSERT_TRUE(same(n, Value(i)));
  }
  // A second entry for the same address is appended, not merged; values untouched.
  EXPECT_TRUE(same(fw::QV_ESARES(Value(" circuits\\main\\main\\main "), Value("54")), Value(2)));
  EXPECT_TRUE(same(fw::QV_ESAGOAL(Value(address), Value(0)), Value(2)));

  EXPECT_TRUE(same(global(fw::global::kBaseLines),
                   Value::array({Value::array({Value(address), Value(53)}),
                                 Value::array({Value(" circuits\\main\\main\\main "), Value("54")})})));
  EXPECT_TRUE(same(global(fw::global::kGoals).items()[0], Value::array({Value(address), Value("Main")})));
  EXPECT_TRUE(same(global(fw::global::kSteps).items()[639],
                   Value::array({Value(address), Value("Step 640"), Value(640), Value(640)})));
}

TEST_F(StepMapTest, AppendersNeedNoServerAndWriteNothing) {
  rt::var_set("QV_VISIBLE", Value(true));
  EXPECT_TRUE(same(fw::QV_ESASTEP(Value("A"), Value("Window Events"), Value(0), Value(0)), Value(1)));
  EXPECT_TRUE(console().events.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(StepMapTest, BeforeQvOnTheMissingTableIsRaised) {
  rt::clear_publics();
  fw::QV_ESAGOAL(Value("A"), Value("Main"));
  EXPECT_EQ(error_codes(), std::vector<int>{14});
}

}  // namespace
