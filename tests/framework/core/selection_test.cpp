// Selecting circuits and branches by name and switching them.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/variables.h"
#include "tests/framework/core/framework_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;

// Server 1: circuits "Main" (pos 1), " main " (pos 2) and "Other" (pos 4);
// server 2: "Main" (pos 3). Branches: "Left" of Main (pos 1), "Right" of
// Main (pos 2), "Left" of Other (pos 3).
struct SelectionTest : fw_test::FrameworkTest {
  // The brackets make a comma list one expression, run from left to right, with the last value as
  // the result.
  Value eval(const std::string& text) { return expr::evaluate("(" + text + ")"); }
  void SetUp() override {
    FrameworkTest::SetUp();
    // QV_NEWSERVER makes the new server current, so QV_AS goes back to 1 for the circuits that
    // follow. QV_FLAG3 has to be 2, or the constructors create nothing.
    eval("QV_NEWSERVER('S1', 'Slave', '1'), QV_NEWSERVER('S2', 'Slave', '2'), QV_FLAG3 := 2, QV_AS := 1");
    // A branch joins the last circuit of its server, so the order of these calls fixes both the
    // owners and the table positions used below.
    eval("QV_NEWCIRCUIT('Main'), QV_NEWBRANCH('Left'), QV_NEWBRANCH('Right')");
    // Trimmed and folded this equals 'Main', which makes position 1 the right answer only if the
    // first match wins.
    eval("QV_NEWCIRCUIT(' main ')");
    eval("QV_AS := 2, QV_NEWCIRCUIT('Main'), QV_AS := 1");
    eval("QV_NEWCIRCUIT('Other'), QV_NEWBRANCH('Left')");
  }
  Value circuit(size_t pos, int slot) { return record_slot(g::kCircuits, pos, slot); }
  Value branch(size_t pos, int slot) { return record_slot(g::kBranches, pos, slot); }
  Value selected(int slot) { return record_slot(g::kServers, 1, slot); }
};

TEST_F(SelectionTest, TheFirstCircuitOfTheCurrentServerMatchingTrimmedAndFoldedIsSelected) {
  for (const char* name : {"MAIN", " main", "Main  ", "\tmAiN"}) {
    // Without clearing first, a name that failed to match would keep the 1 from the round before
    // and still pass.
    eval("QV_EWCIRCUIT()");
    eval(std::string("QV_WCIRCUIT('") + name + "')");
    EXPECT_TRUE(same(selected(fw::srv::kSelectedCircuit), Value(1))) << name;
  }
  // Server 2 selects its own "Main", at position 3 of the table.
  eval("QV_AS := 2, QV_WCIRCUIT('main'), QV_AS := 1");
  // The slot holds a position in the shared table, not the circuit's id: this circuit has id 1
  // within server 2 but stands at position 3.
  EXPECT_TRUE(same(record_slot(g::kServers, 2, fw::srv::kSelectedCircuit), Value(3)));
}

TEST_F(SelectionTest, NoMatchKeepsThePreviousSelection) {
  eval("QV_WCIRCUIT('Other')");
  // Both calls miss, so position 4 from the line above stays selected and the setters below write
  // there.
  eval("QV_WCIRCUIT('Nothing like it'), QV_WCIRCUIT('Mai')");  // exact: no prefix match
  eval("QV_SMSON(), QV_SMRES(' Circuits\\x ')");
  EXPECT_TRUE(same(circuit(4, fw::circuit::kSwitch), Value("ON")));
  EXPECT_TRUE(same(circuit(4, fw::circuit::kMainResistance), Value(" Circuits\\x ")));
  // Another server's circuit of that name is never taken.
  eval("QV_AS := 2, QV_WCIRCUIT('Other'), QV_SMSON(), QV_AS := 1");
  // Server 2 has nothing selected after the miss, so its QV_SMSON changes no circuit, not even its
  // own.
  EXPECT_TRUE(same(circuit(3, fw::circuit::kSwitch), Value("OFF")));
  EXPECT_TRUE(same(record_slot(g::kServers, 2, fw::srv::kSelectedCircuit), Value(0)));
  // Each server record keeps its own selection: back on server 1, position 4 is still the target.
  eval("QV_SMSOFF()");
  EXPECT_TRUE(same(circuit(4, fw::circuit::kSwitch), Value("OFF")));
}

TEST_F(SelectionTest, CircuitSettersNeedASelection) {
  eval("QV_SMSON(), QV_SMRES('x')");
  eval("QV_WCIRCUIT('Main'), QV_EWCIRCUIT(), QV_SMSON()");
  // Position 3 belongs to server 2 and is checked too, so a write to the wrong server would show.
  for (size_t pos = 1; pos <= 4; ++pos) {
    EXPECT_TRUE(same(circuit(pos, fw::circuit::kSwitch), Value("OFF"))) << pos;
    EXPECT_TRUE(same(circuit(pos, fw::circuit::kMainResistance), Value(""))) << pos;
  }
}

TEST_F(SelectionTest, BranchesAreSelectedOnlyUnderTheSelectedCircuit) {
  eval("QV_WBRANCH('Left')");  // no circuit selected: nothing
  EXPECT_TRUE(same(selected(fw::srv::kSelectedBranch), Value(0)));
  // Two branches are called 'Left'; the selected circuit decides between positions 1 and 3.
  eval("QV_WCIRCUIT('Other'), QV_WBRANCH(' left ')");
  EXPECT_TRUE(same(selected(fw::srv::kSelectedBranch), Value(3)));  // not Main's "Left"
  eval("QV_WBRANCH('Right')");  // Main's branch: not taken, selection stays
  EXPECT_TRUE(same(selected(fw::srv::kSelectedBranch), Value(3)));
  eval("QV_WCIRCUIT('Main'), QV_WBRANCH('RIGHT')");
  EXPECT_TRUE(same(selected(fw::srv::kSelectedBranch), Value(2)));
}

TEST_F(SelectionTest, TheBranchSelectionOutlivesTheCircuitSelection) {
  eval("QV_WCIRCUIT('Main'), QV_WBRANCH('Left'), QV_SSON()");
  // Branch 1 was switched on just before, so finding it off shows that QV_SSOFF still writes to
  // Main's branch although Other is now the selected circuit.
  eval("QV_WCIRCUIT('Other'), QV_SSOFF()");
  EXPECT_TRUE(same(branch(1, fw::branch::kSwitch), Value("OFF")));
  eval("QV_EWCIRCUIT(), QV_SSON(), QV_SPARALLEL({1, 2})");
  EXPECT_TRUE(same(branch(1, fw::branch::kSwitch), Value("ON")));
  EXPECT_TRUE(same(eval("QV_GBSS()"), Value("ON")));
  EXPECT_TRUE(same(eval("QV_GPARALLEL()"), Value::array({Value(1), Value(2)})));
  EXPECT_TRUE(same(branch(3, fw::branch::kSwitch), Value("OFF")));
}

TEST_F(SelectionTest, BranchGettersAndSettersWithoutASelection) {
  // The 5 is stored before the selection is dropped, so the later attempt to store 6 can be told
  // from a value never set.
  eval("QV_WCIRCUIT('Main'), QV_WBRANCH('Left'), QV_SPARALLEL(5), QV_EWBRANCH()");
  EXPECT_TRUE(same(eval("QV_GBSS()"), Value()));
  EXPECT_TRUE(same(eval("QV_GPARALLEL()"), Value()));
  eval("QV_SSON(), QV_SPARALLEL(6)");
  EXPECT_TRUE(same(branch(1, fw::branch::kSwitch), Value("OFF")));
  EXPECT_TRUE(same(branch(1, fw::branch::kParallel), Value(5)));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SelectionTest, WhatIsBeingFiredReadsZeroBeforeAnyFiring) {
  // The braces build a list from the three results, so one comparison covers them all.
  EXPECT_TRUE(same(eval("{QV_GACIRCUIT(), QV_GABRANCH(), QV_GARES()}"), Value::array({Value(0), Value(0), Value(0)})));
}

}  // namespace
