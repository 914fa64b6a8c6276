// The firing loop: the order of calls in both walks, the call counts of a
// pass, stop points, restart and shutdown inside both walks, directions,
// switches and the tables growing while they are walked.
#include <algorithm>

#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/variables.h"
#include "tests/framework/core/framework_support.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using rt::Value;
using Log = std::vector<std::string>;

// Server 1 with main resistance "SR" and idle entry "Idle"; circuits, branches
// and resistances log their calls through PROBE. Every circuit's main
// resistance is "CR".
struct FiringTest : fw_test::FrameworkTest {
  std::string m_circuit, m_branch;

  void SetUp() override {
    FrameworkTest::SetUp();
    fw::QV_NEWSERVER(Value("S1"), Value("Slave"), Value("000"));
    rt::var_set("QV_FLAG3", Value(2));
    fw::QV_SMSR(Value("SR"));
    fw::QV_NEWR(Value("PROBE('SR')"), Value("SR"));
    fw::QV_NEWR(Value("PROBE('CR')"), Value("CR"));
    fw::QV_NEWR(Value("PROBE('IDLE')"), Value("Idle"));
    fw::QV_ADDRES(Value("Idle"));
  }
  void circuit(const std::string& name, const char* on = "ON") {
    m_circuit = name;
    fw::QV_NEWCIRCUIT(Value(name));
    fw::QV_MRESIS(Value("CR"));
    fw::QV_MSWITCH(Value(on));
  }
  void branch(const std::string& name, const char* on = "ON") {
    m_branch = name;
    fw::QV_NEWBRANCH(Value(name));
    fw::QV_BSWITCH(Value(on));
  }
  // A resistance whose code logs its name, unless other code is given.
  void resistance(const std::string& name, const std::string& code = "") {
    fw::QV_NRESIS(Value(name));
    fw::QV_NEWR(Value(code.empty() ? "PROBE('" + name + "')" : code),
                Value("Circuits\\" + m_circuit + "\\" + m_branch + "\\" + name));
  }
  // Gives the entry registered under the address other code (a second entry
  // would never be found: the first one wins).
  void recode(const char* address, const std::string& code) {
    for (const Value& e : global(fw::global::kCodeRegistry).items())
      if (e.items()[2].text() == address) e.items()[1] = Value(code);
  }
  void direction(double d) { fw::set_server_slot(fw::srv::kDirection, Value(d)); }
  // Fires until the log holds `entries` entries, where the probe shuts the server down.
  Log fire(size_t entries) {
    fw_test::g_shutdown_at = entries;
    fw::QV_FIREON();
    return probe_log();
  }
  static size_t count(const Log& log, const std::string& what) { return std::count(log.begin(), log.end(), what); }
  Value mem(int slot) { return fw::sysmem(slot); }
};

// A procedure for code texts that acts on its first call only.
void define_once(const std::string& name, void (*action)()) {
  auto calls = std::make_shared<int>(0);
  fw_test::define(name, [calls, action](rt::Args&) {
    if ((*calls)++ == 0) action();
    return Value();
  });
}

TEST_F(FiringTest, OnePassInEachDirection) {
  // Server 2's circuit, branch and resistance carry the same ids as server
  // 1's and stand between them in the tables; a switched-off branch follows.
  auto build = [this] {
    circuit("C");
    branch("B");
    resistance("R1");
    fw::QV_NEWSERVER(Value("S2"), Value("Slave"), Value("000"));
    fw::QV_NEWCIRCUIT(Value("C"));
    fw::QV_NEWBRANCH(Value("B"));
    fw::QV_NRESIS(Value("R9"));
    rt::var_set("QV_AS", Value(1));
    fw::QV_NEWR(Value("PROBE('R9')"), Value("Circuits\\C\\B\\R9"));
    resistance("R2");
    branch("B2", "OFF");
    resistance("R3");
  };
  struct Case {
    double direction;
    Log pass;
  } cases[] = {
      {1, {"IDLE", "CR", "CR", "R1", "CR", "IDLE", "CR", "R2", "CR", "IDLE"}},
      {2, {"IDLE", "CR", "SR", "R2", "CR", "IDLE", "SR", "R1", "CR", "IDLE"}},
      {3, {"IDLE", "CR", "CR", "R1", "CR", "IDLE", "CR", "R2", "CR", "IDLE", "SR", "R2", "CR", "IDLE", "SR", "R1", "CR",
           "IDLE"}},
      {4, {"IDLE", "CR", "SR", "R2", "CR", "IDLE", "SR", "R1", "CR", "IDLE"}},  // backward walk only
      {0, {"IDLE", "CR"}},
      {7, {"IDLE", "CR"}},  // outside 1 to 4: no resistance fires
  };
  for (const Case& c : cases) {
    fw::QV_ON();
    SetUp();
    build();
    direction(c.direction);
    Log want = {"SR"};  // called once as the loop starts
    for (int pass = 0; pass < 2; ++pass) want.insert(want.end(), c.pass.begin(), c.pass.end());
    EXPECT_EQ(fire(want.size()), want) << "direction " << c.direction;
    EXPECT_TRUE(same(mem(fw::mem::kCircuitFired), Value("C")));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(FiringTest, CallCountsPerPass) {
  for (int k : {1, 3}) {
    for (double dir : {1.0, 2.0}) {
      fw::QV_ON();
      SetUp();
      circuit("C");
      branch("B");
      for (int i = 1; i <= k; ++i) resistance("R" + std::to_string(i));
      direction(dir);
      // Two passes: the last entry of the second is the idle list after the
      // last resistance, whose stop point ends the loop.
      size_t per_pass = 2 + 4 * k;
      Log log = fire(1 + 2 * per_pass);
      ASSERT_EQ(log.size(), 1 + 2 * per_pass);
      size_t sr = count(log, "SR") - 1;  // less the call at the start
      if (dir == 1) {
        EXPECT_EQ(count(log, "CR"), 2u * (1 + 2 * k)) << k;
        EXPECT_EQ(count(log, "IDLE"), 2u * (1 + k)) << k;
        EXPECT_EQ(sr, 0u) << k;
      } else {
        EXPECT_EQ(count(log, "CR"), 2u * (k + 1)) << k;
        EXPECT_EQ(count(log, "IDLE"), 2u * (1 + k)) << k;
        EXPECT_EQ(sr, 2u * k) << k;
      }
      EXPECT_EQ(count(log, "R1"), 2u);
    }
  }
}

TEST_F(FiringTest, WhatIsBeingFiredIsRecordedAsTheWalkGoes) {
  recode("CR", "PROBE('CR', QV_GACIRCUIT(), QV_GABRANCH(), QV_GARES())");
  circuit("Main");
  branch("Left");
  resistance("R1", "PROBE('R1', QV_GACIRCUIT(), QV_GABRANCH(), QV_GARES())");
  fw::QV_SMSR(Value(""));  // none: nothing is called
  Log want = {"IDLE", "CR/Main/No branch/No resistance", "CR/Main/Left/R1", "R1/Main/Left/R1", "CR/Main/Left/R1",
              "IDLE"};
  EXPECT_EQ(fire(want.size()), want);
  // The names stay after the loop returns.
  EXPECT_TRUE(same(expr::evaluate("QV_GARES()"), Value("R1")));
}

TEST_F(FiringTest, ASwitchedOffCircuitIsEnteredButFiresNothing) {
  circuit("C", "OFF");
  branch("B");
  resistance("R1");
  EXPECT_EQ(fire(5), (Log{"SR", "IDLE", "CR", "IDLE", "CR"}));
  EXPECT_TRUE(same(mem(fw::mem::kBranchFired), Value("No branch")));
  EXPECT_TRUE(same(mem(fw::mem::kResistanceFired), Value("No resistance")));
}

TEST_F(FiringTest, SwitchesCountAsOnWhenTheyBeginWithOn) {
  struct Case {
    const char* circuit_switch;
    const char* branch_switch;
    bool fires;
  } cases[] = {{"ON", "ON", true},  {" on", "On ", true},   {"online", "ONWARD", true}, {"OFF", "ON", false},
               {"ON", "OFF", false}, {"", "ON", false},     {"ON", " O N", false},      {"NO", "ON", false}};
  for (const Case& c : cases) {
    fw::QV_ON();
    SetUp();
    circuit("C", c.circuit_switch);
    branch("B", c.branch_switch);
    resistance("R1");
    // One pass; the second pass's circuit entry ends it.
    Log log = fire(c.fires ? 9 : 5);
    EXPECT_EQ(count(log, "R1"), c.fires ? 1u : 0u) << c.circuit_switch << "|" << c.branch_switch;
  }
}

TEST_F(FiringTest, ShutdownInTheForwardWalkReturnsRightAfterTheCodeText) {
  circuit("C");
  branch("B");
  resistance("R1", "(PROBE('R1'), QV_SHUTDOWN())");
  resistance("R2");
  EXPECT_EQ(fire(0), (Log{"SR", "IDLE", "CR", "CR", "R1"}));
  // Shutdown is final: the next start returns at its first stop point (its
  // idle list runs nothing for a server that is shut down).
  probe_log().clear();
  EXPECT_EQ(fire(0), (Log{"SR", "CR"}));
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kShutdown), Value(true)));
}

TEST_F(FiringTest, ShutdownInTheBackwardWalkStillCallsTheCircuitsMainResistance) {
  circuit("C");
  branch("B");
  resistance("R1");
  resistance("R2", "(PROBE('R2'), QV_SHUTDOWN())");
  direction(2);
  // The idle list is entered after CR but runs nothing: the server is shut down.
  EXPECT_EQ(fire(0), (Log{"SR", "IDLE", "CR", "SR", "R2", "CR"}));
}

TEST_F(FiringTest, RestartInTheForwardWalkEndsTheWalksAndStartsAtTheFirstCircuit) {
  define_once("RESTART_ONCE", fw::QV_RESTART);
  circuit("C");
  branch("B");
  resistance("R1", "(PROBE('R1'), RESTART_ONCE())");
  resistance("R2");
  direction(3);
  // The backward walk still examines the table's last entry, then the branch
  // walk ends and the circuit walk begins again at once (no new pass).
  Log want = {"SR", "IDLE", "CR", "CR", "R1", "CR", "IDLE", "SR", "R2", "CR", "IDLE", "CR"};
  EXPECT_EQ(fire(want.size()), want);
  EXPECT_TRUE(same(fw::server_slot(fw::srv::kRestart), Value(false)));
}

TEST_F(FiringTest, RestartInTheBackwardWalk) {
  define_once("RESTART_ONCE", fw::QV_RESTART);
  circuit("C");
  branch("B");
  resistance("R1");
  resistance("R2", "(PROBE('R2'), RESTART_ONCE())");
  direction(2);
  Log want = {"SR", "IDLE", "CR", "SR", "R2", "CR", "IDLE", "CR", "SR", "R2", "CR", "IDLE", "SR", "R1", "CR"};
  // Shut down by R1: the backward walk's only stop point follows CR and the idle list.
  EXPECT_EQ(fire(want.size() - 1), want);
}

TEST_F(FiringTest, RestartOnEnteringACircuit) {
  define_once("RESTART_ONCE", fw::QV_RESTART);
  recode("CR", "(PROBE('CR'), RESTART_ONCE())");
  circuit("C");
  branch("B");
  resistance("R1");
  resistance("R2");
  // Switched on: the first branch entry and its first resistance entry are
  // still examined before the restart takes effect.
  Log want = {"SR", "IDLE", "CR", "CR", "R1", "CR", "IDLE", "CR", "CR", "R1"};
  EXPECT_EQ(fire(want.size()), want);

  // Switched off: at once.
  fw::QV_ON();
  SetUp();
  define_once("RESTART_ONCE", fw::QV_RESTART);
  recode("CR", "(PROBE('CR'), RESTART_ONCE())");
  circuit("C", "OFF");
  branch("B");
  resistance("R1");
  EXPECT_EQ(fire(4), (Log{"SR", "IDLE", "CR", "CR"}));
}

TEST_F(FiringTest, DirectionIsReadAsEachBranchIsReached) {
  circuit("C");
  branch("B1");
  resistance("R1", "(PROBE('R1'), QV_SDUP())");
  branch("B2");
  resistance("R2");
  // B1 was reached in direction 1: no backward walk for it; B2 is walked
  // backwards; the next pass walks B1 backwards too.
  Log want = {"SR", "IDLE", "CR", "CR", "R1", "CR", "IDLE", "SR", "R2", "CR", "IDLE",
              "IDLE", "CR", "SR", "R1", "CR", "IDLE"};
  EXPECT_EQ(fire(want.size()), want);
}

TEST_F(FiringTest, ABranchSwitchedOffByItsCodeStopsAtTheNextVisit) {
  circuit("C");
  branch("B");
  resistance("R1", "(PROBE('R1'), QV_WCIRCUIT('C'), QV_WBRANCH('B'), QV_SSOFF())");
  resistance("R2");
  Log want = {"SR", "IDLE", "CR", "CR", "R1", "CR", "IDLE", "CR", "R2", "CR", "IDLE", "IDLE", "CR", "IDLE", "CR"};
  EXPECT_EQ(fire(want.size()), want);
}

TEST_F(FiringTest, ResistancesAddedDuringAWalk) {
  auto add_r3 = [] {
    fw::QV_NRESIS(Value("R3"));
    fw::QV_NEWR(Value("PROBE('R3')"), Value("Circuits\\C\\B\\R3"));
  };
  static std::function<void()> action;
  action = add_r3;
  define_once("ADD_ONCE", [] { action(); });
  circuit("C");
  branch("B");
  resistance("R1", "(PROBE('R1'), ADD_ONCE())");
  // Forward: the new entry is visited in the same walk.
  Log want = {"SR", "IDLE", "CR", "CR", "R1", "CR", "IDLE", "CR", "R3", "CR", "IDLE"};
  EXPECT_EQ(fire(want.size()), want);

  // Backward: the walk took the length as it began; the next pass fires it first.
  fw::QV_ON();
  SetUp();
  define_once("ADD_ONCE", [] { action(); });
  circuit("C");
  branch("B");
  resistance("R1", "(PROBE('R1'), ADD_ONCE())");
  direction(2);
  want = {"SR", "IDLE", "CR", "SR", "R1", "CR", "IDLE", "IDLE", "CR", "SR", "R3", "CR", "IDLE"};
  EXPECT_EQ(fire(want.size()), want);
}

TEST_F(FiringTest, StartWithoutCircuitsOrForAServerWhoseLoopMustReturn) {
  // No circuit at all: the server's main resistance, then back.
  EXPECT_EQ(fire(0), Log{"SR"});
  // A data server registers its handlers and returns before any pass.
  probe_log().clear();
  circuit("C");
  fw::QV_NEWSERVER(Value("D"), Value(" data "), Value("000"));
  fw::QV_FIREON();
  EXPECT_TRUE(probe_log().empty());
  EXPECT_EQ(global(fw::global::kSystemEvents).items()[13].items().size(), 1u);
}

TEST_F(FiringTest, AServerWithoutCircuitsOfItsOwnCanBeShutDown) {
  rt::var_set("QV_AS", Value(2));
  fw::QV_NEWSERVER(Value("S2"), Value("Slave"), Value("000"));
  fw::QV_NEWCIRCUIT(Value("Foreign"));
  fw::QV_MSWITCH(Value("ON"));
  rt::var_set("QV_AS", Value(1));
  // Each pass runs only the idle list and the service step; the pass that
  // finds the flag set ends the loop.
  EXPECT_EQ(fire(3), (Log{"SR", "IDLE", "IDLE"}));
}

TEST_F(FiringTest, TheServiceStepLeavesItsSlotsCleared) {
  circuit("C");
  recode("Idle", "PROBE('IDLE', QV_SYSMEM[42], QV_SYSMEM[38], QV_SYSMEM[39])");
  EXPECT_EQ(fire(3), (Log{"SR", "IDLE/F//0", "CR"}));
  EXPECT_TRUE(same(mem(fw::mem::kInsideServiceStep), Value(false)));
  EXPECT_TRUE(same(mem(fw::mem::kSavedAlias), Value("")));
}

TEST_F(FiringTest, EmptyOperationsDoNothing) {
  circuit("C");
  for (const char* name : {"QV_MEFIREON()", "QV_REPSTART()", "QV_REPEND()", "QV_SIC(5)"})
    EXPECT_TRUE(same(expr::evaluate(name), Value())) << name;
  EXPECT_TRUE(probe_log().empty());
  Value directions = expr::evaluate(
      "{(QV_SDUP(), QV_SERVERS[1][18]), (QV_SDDU(), QV_SERVERS[1][18]), (QV_SDUD(), QV_SERVERS[1][18]),"
      " (QV_SDDOWN(), QV_SERVERS[1][18])}");
  EXPECT_TRUE(same(directions, Value::array({Value(2), Value(3), Value(4), Value(1)})));
}

}  // namespace
