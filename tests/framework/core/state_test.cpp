// Framework state, servers and the code model: QV_ON's globals, servers and
// their counters, circuits, branches and resistances, and the console reports.
#include <map>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "tests/framework/core/framework_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;

struct StateTest : fw_test::FrameworkTest {
  // Goes through the registered procedure name rather than the C++ function, so a missing
  // registration fails the test as well.
  Value call(const char* name, rt::Args args = {}) { return rt::call(name, std::move(args)); }
  // A list of expressions in brackets runs them in turn.
  Value eval(const char* text) { return expr::evaluate("(" + std::string(text) + ")"); }
};

// Globals that QV_ON must set to an empty list. Two tests walk this list, for the first call and
// for a repeated one, so a table left out here is checked by neither.
const std::vector<std::string_view> kTables = {
    g::kServers,  g::kCodeRegistry, g::kAtoms,     g::kShells,      g::kSubshells, g::kElectrons, g::kVessels,
    g::kVesselAtoms, g::kReactions, g::kReactionItems, g::kCircuits, g::kBranches, g::kResistances, g::kVetoes,
    g::kChannels, g::kConnections,  g::kNetworks,  g::kDataFiles,   g::kAreas,     g::kIdle,      g::kClasses,
    g::kObjects,  g::kSocketAddresses, g::kBaseLines, g::kGoals,     g::kSteps};

TEST_F(StateTest, QvOnCreatesEveryGlobalWithItsInitialValue) {
  for (std::string_view t : kTables) EXPECT_TRUE(same(global(t), Value::array())) << t;
  EXPECT_TRUE(same(global(g::kCurrentServer), Value(0)));
  for (std::string_view f : {g::kFlag, g::kFlag2, g::kFlag3}) EXPECT_TRUE(same(global(f), Value(0))) << f;
  EXPECT_TRUE(same(global(g::kVisible), Value(false)));

  Value events = global(g::kSystemEvents);
  // The number of event lists is fixed; an added or dropped one fails here before the contents are
  // looked at.
  ASSERT_EQ(events.items().size(), 23u);
  for (const Value& list : events.items()) EXPECT_TRUE(same(list, Value::array()));

  // QV_SYSMEM slot by slot: the slots that start otherwise than 0.
  Value m = global(g::kSysMem);
  // This has to stop the test on failure, because the loop below reads up to slot 54 without a
  // check of its own.
  ASSERT_EQ(m.items().size(), 54u);
  // The keys are slot numbers counted from 1, as the code texts use them; a slot missing here is
  // expected to be 0. Slot 8, for example, starts at 1 and slot 5 at 0.
  std::map<int, Value> other = {{4, Value::array()},  {7, Value("")},     {8, Value(1)},      {9, Value::array()},
                                {24, Value::array()}, {25, Value("")},    {26, Value("")},    {27, Value("")},
                                {28, Value(1)},       {29, Value("")},    {30, Value(false)}, {32, Value("")},
                                {33, Value(true)},    {34, Value("")},    {35, Value("")},    {36, Value("")},
                                {37, Value("")},      {38, Value("")},    {40, Value(false)}, {41, Value("")},
                                {42, Value(false)},   {43, Value(false)}, {44, Value(false)}, {45, Value::array()},
                                {47, Value::array()}, {48, Value::array()}, {49, Value::array()}, {50, Value::array()}};
  for (int n = 1; n <= 54; ++n) {
    // The key is looked for first because other[n] would insert an empty value for a missing one,
    // and NIL is not the same as 0.
    Value want = other.count(n) ? other[n] : Value(0);
    EXPECT_TRUE(same(m.items()[n - 1], want)) << "QV_SYSMEM slot " << n;
  }
  // The empty lists are distinct lists, not one shared list.
  m.items()[3].items().push_back(Value(1));
  // Index 3 is slot 4 and index 8 is slot 9. Copies of a list share their elements, so one list
  // stored in both slots would show the added 1 here.
  EXPECT_TRUE(m.items()[8].items().empty());
}

TEST_F(StateTest, QvOnTwiceReplacesEveryTableAndFlag) {
  call("QV_NEWSERVER", {Value("S1"), Value("Slave"), Value("000")});
  // Mode 2 has to be set before QV_NEWCIRCUIT; otherwise no circuit is created and the circuits
  // table would be empty even without the second QV_ON.
  rt::var_set("QV_FLAG3", Value(2));
  rt::var_set("QV_VISIBLE", Value(true));
  call("QV_NEWCIRCUIT", {Value("Main")});
  call("QV_SYSON");
  // This copy shares its elements with the global's list. If QV_ON emptied the list in place, the
  // server would vanish from here too; the last check expects it to be still there.
  Value old_servers = global(g::kServers);

  call("QV_ON");

  for (std::string_view t : kTables) EXPECT_TRUE(same(global(t), Value::array())) << t;
  EXPECT_TRUE(same(global(g::kCurrentServer), Value(0)));
  EXPECT_TRUE(same(global(g::kFlag3), Value(0)));
  EXPECT_TRUE(same(global(g::kVisible), Value(false)));
  // The constant is a slot number counted from 1, while items() counts from 0.
  EXPECT_TRUE(same(global(g::kSysMem).items()[fw::mem::kEventsOn - 1], Value(false)));
  // A new table, not the old one emptied.
  EXPECT_EQ(old_servers.items().size(), 1u);
}

TEST_F(StateTest, NewServerAppendsARecordAndMakesItCurrent) {
  call("QV_NEWSERVER", {Value(" Server1 "), Value("Slave"), Value("000")});
  // The same name is used twice on purpose: the second call must add a second record and make that
  // one current.
  call("QV_NEWSERVER", {Value(" Server1 "), Value("Slave"), Value("000")});
  ASSERT_EQ(size_of(g::kServers), 2u);  // no check for a name that exists
  EXPECT_TRUE(same(global(g::kCurrentServer), Value(2)));

  // The second record is the one examined, so values left over from building the first would show
  // up in it.
  Value s = global(g::kServers).items()[1];
  // Stops the test if the record is shorter, since the loop below reads all 38 slots.
  ASSERT_EQ(s.items().size(), 38u);
  // Only slots that start otherwise than 0 are listed. The counters in slots 4 to 15 are absent
  // and so are expected to be 0, while slot 18 starts at 1.
  std::map<int, Value> want = {{1, Value(" Server1 ")}, {2, Value("Slave")}, {3, Value("000")},  {16, Value(false)},
                               {17, Value(false)},      {18, Value(1)},       {21, Value("")},   {22, Value(false)},
                               {23, Value("")},         {24, Value("")},      {26, Value("")},   {29, Value::array()},
                               {31, Value(true)},       {32, Value("")},      {35, Value("")},   {37, Value(false)},
                               {38, Value("")}};
  for (int n = 1; n <= 38; ++n)
    EXPECT_TRUE(same(s.items()[n - 1], want.count(n) ? want[n] : Value(0))) << "ServerRecord slot " << n;
}

TEST_F(StateTest, ServerNameIsTrimmedAndUpperCasedTheEigenvalueIsNot) {
  call("QV_NEWSERVER", {Value(" \tserver One  "), Value("Slave"), Value(" 0a0 ")});
  // The record keeps the name as it was given, blanks included, as the test above shows for "
  // Server1 "; trimming and upper-casing belong to the query.
  EXPECT_TRUE(same(call("QV_SERNAME"), Value("SERVER ONE")));
  EXPECT_TRUE(same(call("QV_SEREIGEN"), Value(" 0a0 ")));
  call("QV_SMSR", {Value(" Main ")});
  EXPECT_TRUE(same(record_slot(g::kServers, 1, fw::srv::kMainResistance), Value(" Main ")));
}

TEST_F(StateTest, CounterQueriesReadTheirSlotsOfTheCurrentServer) {
  // Each query is paired with the slot it must read, counted from 1 within the server record.
  const std::pair<const char*, int> counters[] = {{"QV_AC", 4},   {"QV_SC", 5},     {"QV_SSC", 6},  {"QV_EC", 7},
                                                  {"QV_VC", 8},   {"QV_RC", 9},     {"QV_CC", 10},  {"QV_BC", 11},
                                                  {"QV_RESC", 12}, {"QV_VETOSC", 13}, {"QV_CHC", 14}, {"QV_CONC", 15}};
  call("QV_NEWSERVER", {Value("A"), Value("Slave"), Value("1")});
  call("QV_NEWSERVER", {Value("B"), Value("Slave"), Value("2")});
  // These are handles on the records in the table, not separate copies, so the writes below are
  // what the queries see.
  Value first = global(g::kServers).items()[0];
  Value second = global(g::kServers).items()[1];
  for (const auto& [name, slot] : counters) {
    // Server and slot are both encoded in the number: QV_AC must give 204 for server 2 and 104 for
    // server 1, so a wrong slot or a wrong server gives a different value.
    first.items()[slot - 1] = Value(100 + slot);
    second.items()[slot - 1] = Value(200 + slot);
  }
  // Server 2 was created last and is therefore current without setting QV_AS.
  for (const auto& [name, slot] : counters) EXPECT_TRUE(same(call(name), Value(200 + slot))) << name;
  rt::var_set("QV_AS", Value(1));
  for (const auto& [name, slot] : counters) EXPECT_TRUE(same(call(name), Value(100 + slot))) << name;
}

TEST_F(StateTest, CodeModelIdsRunPerServerAndLinkToTheLastCircuitAndBranch) {
  eval("QV_NEWSERVER('A', 'Slave', '1')");
  eval("QV_FLAG3 := 2");
  // A branch is created even when its server has no circuit yet; it still uses up branch id 1, so
  // B1 gets id 2.
  eval("QV_NEWBRANCH('Orphan')");   // before any circuit: circuit id 0
  eval("QV_NRESIS('Loose')");       // likewise branch id 1 of circuit 0
  eval("QV_NEWCIRCUIT('C1')");
  eval("QV_NEWBRANCH('B1')");
  eval("QV_NRESIS('R1')");
  eval("QV_NEWCIRCUIT('C2')");
  eval("QV_NEWBRANCH('B2')");
  eval("QV_NRESIS('R2')");
  eval("QV_NEWSERVER('B', 'Slave', '2')");
  eval("QV_NRESIS('R0')");          // before any branch of server 2: branch id 0
  eval("QV_NEWCIRCUIT('Main')");
  // Fills the main resistance of the circuit created just before, which is the fourth value of its
  // row below.
  eval("QV_MRESIS('Second main')");

  // A row holds server, circuit id, name, main resistance and switch. The id starts again at 1 for
  // server 2, so only server and id together identify a circuit.
  EXPECT_TRUE(same(global(g::kCircuits),
                   Value::array({Value::array({Value(1), Value(1), Value("C1"), Value(""), Value("OFF")}),
                                 Value::array({Value(1), Value(2), Value("C2"), Value(""), Value("OFF")}),
                                 Value::array({Value(2), Value(1), Value("Main"), Value("Second main"), Value("OFF")})})));
  // A row holds server, circuit id, branch id, name, the value QV_BPATO sets, and switch. Branch
  // ids run through the whole server and do not restart with a circuit: B2 is the only branch of
  // C2, yet it has id 3.
  EXPECT_TRUE(same(global(g::kBranches),
                   Value::array({Value::array({Value(1), Value(0), Value(1), Value("Orphan"), Value(0), Value("OFF")}),
                                 Value::array({Value(1), Value(1), Value(2), Value("B1"), Value(0), Value("OFF")}),
                                 Value::array({Value(1), Value(2), Value(3), Value("B2"), Value(0), Value("OFF")})})));
  // A row holds server, circuit id, branch id, its own id and the name. R2 therefore reads 1, 2,
  // 3, 3: server 1, circuit C2, branch B2, third resistance. R0 has two zeros because server 2 had
  // neither circuit nor branch at that point.
  EXPECT_TRUE(same(global(g::kResistances),
                   Value::array({Value::array({Value(1), Value(0), Value(1), Value(1), Value("Loose")}),
                                 Value::array({Value(1), Value(1), Value(2), Value(2), Value("R1")}),
                                 Value::array({Value(1), Value(2), Value(3), Value(3), Value("R2")}),
                                 Value::array({Value(2), Value(0), Value(0), Value(1), Value("R0")})})));
  // Server 2 is current here, so the counters give its single circuit and single resistance, not
  // the totals of the tables.
  EXPECT_TRUE(same(eval("QV_CC()"), Value(1)));
  EXPECT_TRUE(same(eval("QV_RESC()"), Value(1)));
  rt::var_set("QV_AS", Value(1));
  EXPECT_TRUE(same(eval("QV_CC()"), Value(2)));
  EXPECT_TRUE(same(eval("QV_BC()"), Value(3)));
}

TEST_F(StateTest, SettersActInCreationModeOnTheLastCircuitAndBranch) {
  eval("QV_NEWSERVER('A', 'Slave', '1')");
  eval("QV_FLAG3 := 2");
  // Before the server has a circuit (branch) the setters change nothing.
  eval("QV_MRESIS('x'), QV_MSWITCH('ON'), QV_BPATO(5), QV_BSWITCH('ON')");
  // Two circuits with one branch each, so that the checks below can tell the last row, which must
  // change, from the first, which must not.
  eval("QV_NEWCIRCUIT('C1'), QV_NEWBRANCH('B1'), QV_NEWCIRCUIT('C2'), QV_NEWBRANCH('B2')");
  // ' on' and .T. are stored as they come: the setters neither trim nor fold nor insist on a text.
  eval("QV_MRESIS('Main of C2'), QV_MSWITCH(' on'), QV_BPATO(7), QV_BSWITCH(.T.)");
  EXPECT_TRUE(same(record_slot(g::kCircuits, 1, 4), Value("")));
  EXPECT_TRUE(same(record_slot(g::kCircuits, 2, 4), Value("Main of C2")));
  EXPECT_TRUE(same(record_slot(g::kCircuits, 2, 5), Value(" on")));  // stored unchanged
  EXPECT_TRUE(same(record_slot(g::kBranches, 1, 5), Value(0)));
  EXPECT_TRUE(same(record_slot(g::kBranches, 2, 5), Value(7)));
  EXPECT_TRUE(same(record_slot(g::kBranches, 2, 6), Value(true)));

  // Outside creation mode the setters act not at all.
  for (int mode : {0, 1, 4}) {
    // The values stored in mode 2 stay in place between rounds, and the calls below offer
    // different ones, so a single setter that acted in a wrong mode would be noticed.
    rt::var_set("QV_FLAG3", Value(mode));
    eval("QV_MSWITCH('OFF'), QV_BPATO(9), QV_BSWITCH('OFF')");
    EXPECT_TRUE(same(record_slot(g::kCircuits, 2, 5), Value(" on"))) << mode;
    EXPECT_TRUE(same(record_slot(g::kBranches, 2, 5), Value(7))) << mode;
  }
}

TEST_F(StateTest, OtherModesCreateNothingAndRaiseNoCounter) {
  eval("QV_NEWSERVER('A', 'Slave', '1')");
  // 2 is left out because it is the mode in which these constructors create.
  for (int mode : {0, 1, 3, 4, 5}) {
    rt::var_set("QV_FLAG3", Value(mode));
    eval("QV_NEWCIRCUIT('C'), QV_NEWBRANCH('B'), QV_NRESIS('R'), QV_MRESIS('M')");
  }
  // The sizes are unsigned, so the sum is 0 only if all three tables are empty.
  EXPECT_EQ(size_of(g::kCircuits) + size_of(g::kBranches) + size_of(g::kResistances), 0u);
  // The counters are checked apart from the tables: one raised without a new row would make the
  // next id skip a number.
  EXPECT_TRUE(same(eval("{QV_CC(), QV_BC(), QV_RESC()}"), Value::array({Value(0), Value(0), Value(0)})));
}

TEST_F(StateTest, ConsoleReportsOfTheConstructorsWhileVisible) {
  // Has to come before QV_NEWSERVER, since QV_ON leaves QV_VISIBLE false and the report is written
  // while the constructor runs.
  eval("QV_VISIBLE := .T.");
  eval("QV_NEWSERVER('Server1', 'Slave', '000')");
  const auto& c = console();
  // The texts are compared whole, padding included: after the colon come one blank and the number
  // set to the right in ten places.
  std::vector<std::string> want = {" Creating New Server...",
                                   "",
                                   "",
                                   " SERVER NAME                : Server1",
                                   " SERVER TYPE                : Slave",
                                   " SERVER EIGENVALUE          : 000",
                                   " ATOMS NUMBER               :          0",
                                   " SHELLS NUMBER              :          0",
                                   " SUBSHELLS NUMBER           :          0",
                                   " ELECTRONS NUMBER           :          0",
                                   " VESSELS NUMBER             :          0",
                                   " REACTIONS NUMBER           :          0",
                                   " CIRCUITS NUMBER            :          0",
                                   " BRANCHES NUMBER            :          0",
                                   " RESISTANCES NUMBER         :          0",
                                   " VETOS NUMBER               :          0",
                                   " CHANNELS NUMBER            :          0",
                                   " CONNECTIONS NUMBER         :          0"};
  std::vector<std::string> got;
  for (const auto& l : c.lines) got.push_back(l.text);
  EXPECT_EQ(got, want);
  using E = con::CapturingConsole::Event;
  // Only the opening is compared: colour, clearing, position and end of form, in this order. What
  // follows depends on the number of lines and is covered by the text comparison above.
  std::vector<E> start(c.events.begin(), c.events.begin() + 4);
  EXPECT_EQ(start, (std::vector<E>{E::Color, E::Clear, E::Pos, E::EndForm}));
  EXPECT_EQ(c.events.back(), E::WaitKey);
  EXPECT_EQ(c.color, "BG+/RB");
  // One key press for the whole report, not one for each line.
  EXPECT_EQ(c.key_waits, 1);

  struct Case {
    const char* code;
    std::vector<std::string> lines;
  } cases[] = {
      {"QV_NEWCIRCUIT('Main')",
       {" Creating New CIRCUIT...", "", "", " CIRCUIT NAME       : Main", " CIRCUIT ID         :          1"}},
      {"QV_NEWBRANCH('Left')",
       {" Creating New BRANCH...", "", "", " BRANCH NAME       : Left", " BRANCH ID         :          1"}},
      {"QV_NRESIS('R')",
       {" Creating New RESISTANCE...", "", "", " RESISTANCE NAME       : R", " RESISTANCE ID         :          1"}},
      {"QV_NEWR('WIN32EVENTS()', 'WIN32EVENTS')",
       {" Creating New RESISTANCE...", "", "", " FUNCTION NAME                : WIN32EVENTS()",
        " RESISTANCE ADDRESS           : WIN32EVENTS"}},
  };
  // The server was created without this, but the circuit, branch and resistance in the cases need
  // mode 2.
  eval("QV_FLAG3 := 2");
  // The cases build on one another within one server, and the ids are all 1 because each object is
  // the first of its kind there. A second circuit case would have to expect 2.
  for (const Case& k : cases) {
    console().lines.clear();
    // Clearing the lines leaves the count of key presses as it is, so the check compares against
    // the value before the call.
    int waits = console().key_waits;
    eval(k.code);
    std::vector<std::string> lines;
    for (const auto& l : console().lines) lines.push_back(l.text);
    EXPECT_EQ(lines, k.lines) << k.code;
    EXPECT_EQ(console().key_waits, waits + 1) << k.code;
  }
}

TEST_F(StateTest, NothingIsWrittenWhileNotVisible) {
  // QV_VISIBLE is still false from QV_ON. The calls here cover the same five constructors as the
  // test above.
  eval("QV_NEWSERVER('Server1', 'Slave', '000'), QV_FLAG3 := 2");
  eval("QV_NEWCIRCUIT('Main'), QV_NEWBRANCH('Main'), QV_NRESIS('Main'), QV_NEWR('X()', 'X')");
  // Looking at the events instead of the lines also catches a colour change or a cleared screen
  // that writes no text.
  EXPECT_TRUE(console().events.empty());
  EXPECT_EQ(console().key_waits, 0);
}

}  // namespace
