// The idle list: each entry under its own server, entries added during a
// pass, the shutdown flag that applies, and the timed wait.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/variables.h"
#include "tests/framework/core/framework_support.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using rt::Value;

struct IdleTest : fw_test::FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    for (const char* name : {"One", "Two", "Three"}) {
      fw::QV_NEWSERVER(Value(name), Value("Slave"), Value("000"));
      // Each server's "Tick" logs its own name and the server current while it runs.
      fw::QV_NEWR(Value(std::string("PROBE('") + name + "', QV_AS)"), Value("Tick"));
    }
  }
  void add_idle(int server, const char* address) {
    rt::var_set("QV_AS", Value(server));
    fw::QV_ADDRES(Value(address));
  }
};

TEST_F(IdleTest, AnEmptyListChangesNothing) {
  rt::var_set("QV_AS", Value(7));  // not even a server
  fw::QV_DOEVENTS();
  EXPECT_TRUE(same(global("QV_AS"), Value(7)));
  EXPECT_TRUE(errors.empty());
}

TEST_F(IdleTest, EachEntryRunsUnderItsServerAndTheCallerIsCurrentAgain) {
  add_idle(2, "Tick");
  add_idle(1, "tick");
  add_idle(3, " TICK ");
  add_idle(3, "Not registered");
  rt::var_set("QV_AS", Value(2));
  rt::call("QV_DOEVENTS");
  EXPECT_EQ(probe_log(), (std::vector<std::string>{"Two/2", "One/1", "Three/3"}));
  EXPECT_TRUE(same(global("QV_AS"), Value(2)));
  EXPECT_TRUE(same(global(fw::global::kIdle).items()[0], Value::array({Value(2), Value("Tick")})));
}

TEST_F(IdleTest, AnEntryAddedDuringThePassRunsInTheSamePass) {
  fw::QV_NEWR(Value("(PROBE('adder'), QV_ADDRES('Tick'))"), Value("Adder"));  // server 3
  add_idle(3, "Adder");
  fw::QV_DOEVENTS();
  EXPECT_EQ(probe_log(), (std::vector<std::string>{"adder", "Three/3"}));
  EXPECT_EQ(size_of(fw::global::kIdle), 2u);
}

TEST_F(IdleTest, TheShutdownFlagOfTheServerCurrentBeforeEachEntryApplies) {
  add_idle(1, "Tick");
  add_idle(2, "Tick");
  // The calling server is shut down: nothing runs.
  rt::var_set("QV_AS", Value(3));
  fw::QV_SHUTDOWN();
  fw::QV_DOEVENTS();
  EXPECT_TRUE(probe_log().empty());
  EXPECT_TRUE(same(global("QV_AS"), Value(3)));

  // Server 1's entry runs (server 2 calls); it shuts its own server down, and
  // the next entry is tested against server 1, which it left current.
  global(fw::global::kCodeRegistry).items()[0].items()[1] = Value("(PROBE('One stops'), QV_SHUTDOWN())");
  rt::var_set("QV_AS", Value(2));
  fw::QV_DOEVENTS();
  EXPECT_EQ(probe_log(), std::vector<std::string>{"One stops"});
  EXPECT_TRUE(same(global("QV_AS"), Value(2)));
}

TEST_F(IdleTest, TimedWaitRunsTheIdleListUntilTheTimeHasPassed) {
  add_idle(1, "Tick");
  for (const char* none : {"0", "abc", "", "  -1", "."}) {
    fw::QV_SLEEPT(Value(none));
    EXPECT_TRUE(probe_log().empty()) << none;
  }
  rt::call("QV_SLEEPT", {Value(" 0.02x")});
  EXPECT_FALSE(probe_log().empty());
  EXPECT_EQ(probe_log().front(), "One/1");
  EXPECT_TRUE(errors.empty());

  probe_log().clear();
  fw::QV_SLEEPT(Value(1));  // seconds must be a text
  EXPECT_EQ(error_codes(), std::vector<int>{1});
  EXPECT_TRUE(probe_log().empty());
}

}  // namespace
