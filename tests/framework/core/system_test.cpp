// Server types, networks and system events.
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
namespace g = fw::global;

struct SystemTest : fw_test::FrameworkTest {
  Value eval(const std::string& text) { return expr::evaluate("(" + text + ")"); }
  size_t handlers(int event) { return global(g::kSystemEvents).items()[event - 1].items().size(); }
  Value handler(int event, size_t pos) { return global(g::kSystemEvents).items()[event - 1].items()[pos - 1]; }
  void server(const char* name, const char* type, const char* eigen = "000") {
    fw::QV_NEWSERVER(Value(name), Value(type), Value(eigen));
  }
};

TEST_F(SystemTest, ServerTypeNumbersByTrimmedFoldedName) {
  struct Case {
    const char* type;
    int number;
  } cases[] = {{"PROCEDURE", 1}, {"class", 2},       {" Slave ", 3},      {"Master", 4},     {"NETWORK", 5},
               {"Connection", 6}, {"data", 7},       {"Code", 8},         {"veto", 9},       {"Super Data", 10},
               {"super code", 11}, {"SUPER VETO", 12}, {"korvane", 13},    {"SUPERCODE", 0},  {"SUPER  CODE", 0},
               {"", 0},           {"Slaves", 0}};
  for (const Case& c : cases) {
    server("S", c.type);
    EXPECT_TRUE(same(eval("QV_SERTYPE()"), Value(c.number))) << c.type;
  }
}

TEST_F(SystemTest, StartUpWorkByType) {
  struct Case {
    const char* type;
    bool continues;
    int first_event, last_event;  // registered handlers, 0 for none
  } cases[] = {{"Procedure", true, 0, 0}, {"Connection", true, 0, 0}, {"Unknown", true, 0, 0},
               {"Data", false, 1, 14},    {"Super Data", false, 1, 14}, {"Code", false, 15, 20},
               {"super code", false, 15, 20}, {"Veto", false, 21, 23},  {"Super Veto", false, 21, 23},
               {"Korvane", false, 1, 23}};
  for (const Case& c : cases) {
    fw::QV_ON();
    server("S", c.type);
    EXPECT_TRUE(same(rt::call("QV_SYSWORK"), Value(c.continues))) << c.type;
    for (int e = 1; e <= 23; ++e) {
      bool want = c.first_event && e >= c.first_event && e <= c.last_event;
      EXPECT_EQ(handlers(e), want ? 1u : 0u) << c.type << " event " << e;
    }
  }
}

TEST_F(SystemTest, HandlersCarryTheirAddressTypeNetworkAndServer) {
  server("Net", "Network");
  fw::QV_SYSWORK();
  server("K", "KORVANE");
  fw::QV_SYSWORK();
  EXPECT_TRUE(same(handler(1, 1), Value::array({Value("Circuits\\networks_data_events\\Atoms_Events\\atom_open"),
                                                Value(13), Value("NET"), Value(2)})));
  EXPECT_TRUE(same(handler(15, 1).items()[0], Value("Circuits\\networks_Code_events\\Circuit_Events\\Circuit_Start")));
  EXPECT_TRUE(same(handler(23, 1).items()[0], Value("Circuits\\networks_veto_events\\Veto_Events\\Veto_refused")));
  // A second start registers every handler again.
  fw::QV_SYSWORK();
  EXPECT_EQ(handlers(7), 2u);
}

TEST_F(SystemTest, ASuperCodeServersLoopRegistersAndReturnsWithoutAPass) {
  server("S", "super CODE");
  rt::var_set("QV_FLAG3", Value(2));
  fw::QV_NEWCIRCUIT(Value("C"));
  fw::QV_NEWR(Value("PROBE('IDLE')"), Value("Idle"));
  fw::QV_ADDRES(Value("Idle"));
  fw::QV_FIREON();
  EXPECT_TRUE(probe_log().empty());
  for (int e = 1; e <= 23; ++e) EXPECT_EQ(handlers(e), e >= 15 && e <= 20 ? 1u : 0u) << e;
}

TEST_F(SystemTest, ANetworkServerFoundsANetworkAndRunsEachStartUpFunctionOnce) {
  fw_test::define("START_DATA", [](rt::Args&) {
    // A data server started from here registers under the new network.
    fw::QV_NEWSERVER(Value("Store"), Value("Data"), Value("1"));
    fw::QV_FIREON();
    probe_log().push_back("data started as " + fw::QV_GETNETNAME().text());
    return Value();
  });
  fw_test::define("START_CODE", [](rt::Args&) {
    probe_log().push_back("code");
    return Value();
  });
  server(" hub ", "Network", "E1");
  eval("QV_SETDS('start_data  '), QV_SETCS('START_CODE'), QV_SETVS(''), QV_SETSS('   ')");
  EXPECT_TRUE(same(rt::call("QV_SYSWORK"), Value(true)));
  // Store is no member: it found no network of its own.
  EXPECT_EQ(probe_log(), (Log{"data started as ", "code"}));
  EXPECT_TRUE(same(global(g::kCurrentServer), Value(1)));  // set back after each function
  EXPECT_TRUE(same(handler(1, 1).items()[2], Value("HUB")));
  EXPECT_TRUE(same(handler(1, 1).items()[3], Value(2)));
  EXPECT_TRUE(same(global(g::kNetworks),
                   Value::array({Value::array({Value("HUB"), Value(0),
                                               Value::array({Value::array({Value("HUB"), Value(5), Value("E1")})})})})));
  for (int s : {fw::mem::kStartupData, fw::mem::kStartupCode})
    EXPECT_TRUE(same(fw::sysmem(s), Value(""))) << s;
  EXPECT_TRUE(same(fw::sysmem(fw::mem::kStartupSuper), Value("   ")));  // blank: left out, left as it was

  // The next founding runs only what was named again since.
  probe_log().clear();
  fw::QV_SYSWORK();
  EXPECT_TRUE(probe_log().empty());
  EXPECT_EQ(size_of(g::kNetworks), 2u);
}

TEST_F(SystemTest, MembersJoinEveryNetworkOfTheCurrentNetworksName) {
  server("Lonely", "Slave", "L");
  fw::QV_SYSWORK();  // no network founded yet: joins nothing
  EXPECT_EQ(size_of(g::kNetworks), 0u);
  EXPECT_TRUE(same(eval("QV_GETNETNAME()"), Value("")));
  EXPECT_TRUE(same(eval("QV_GETNETTYPE()"), Value()));

  server("Hub", "Network", "H");
  fw::QV_SYSWORK();
  fw::QV_SYSWORK();  // founded twice: two networks of one name
  server(" worker ", "Master", "W");
  fw::QV_SYSWORK();
  Value member = Value::array({Value("WORKER"), Value(4), Value("W")});
  for (size_t n = 0; n < 2; ++n) {
    Value members = global(g::kNetworks).items()[n].items()[2];
    ASSERT_EQ(members.items().size(), 2u);
    EXPECT_TRUE(same(members.items()[1], member));
  }
  EXPECT_TRUE(same(eval("QV_GETNETNAME()"), Value("HUB")));
  EXPECT_TRUE(same(eval("QV_GETNETTYPE()"), Value(0)));
  global(g::kNetworks).items()[0].items()[1] = Value("first");
  EXPECT_TRUE(same(eval("QV_GETNETTYPE()"), Value("first")));  // the first network answers
}

struct EventsTest : SystemTest {
  void SetUp() override {
    SystemTest::SetUp();
    server("Hub", "Network");  // 1
    fw::QV_SYSWORK();
    server("Other", "Slave");  // 2, member of HUB
    fw::QV_SYSWORK();
    server("H1", "Slave");  // 3
    fw::QV_NEWR(Value("PROBE('first', QV_AS)"), Value("First"));
    fw::QV_NEWR(Value("(PROBE('stopper', QV_AS), QV_SFOFF())"), Value("Stopper"));
    server("H2", "Slave");  // 4
    fw::QV_NEWR(Value("PROBE('second', QV_AS)"), Value("Second"));
    fw::QV_NEWR(Value("(PROBE('stopper', QV_AS), QV_SFOFF())"), Value("Stopper"));
    rt::var_set("QV_AS", Value(2));
  }
  void add(int server, const char* address, const char* network = "HUB", int type = 3) {
    rt::var_set("QV_AS", Value(server));
    fw::QV_SYSADD(Value(5), Value(address), Value(type), Value(network));
    rt::var_set("QV_AS", Value(2));
  }
};

TEST_F(EventsTest, WithEventsOffNothingRuns) {
  add(3, "First");
  EXPECT_TRUE(same(eval("QV_SYSRUN(5)"), Value(true)));
  EXPECT_TRUE(probe_log().empty());
  EXPECT_TRUE(same(eval("QV_SYSSTATUS()"), Value(false)));
}

TEST_F(EventsTest, HandlersOfTheCurrentNetworkRunUnderTheirServers) {
  eval("QV_SYSON()");
  EXPECT_TRUE(same(eval("QV_SYSRUN(5)"), Value(true)));  // no handler: true
  add(3, "First");
  add(4, "Second", " hub ");
  add(4, "Second", "ELSEWHERE");
  add(3, "Nothing registered");
  EXPECT_TRUE(same(eval("QV_SYSRUN(5)"), Value(true)));
  EXPECT_EQ(probe_log(), (Log{"first/3", "second/4"}));
  EXPECT_TRUE(same(global(g::kCurrentServer), Value(2)));
}

TEST_F(EventsTest, TheContinueFlagIsThatOfTheLastHandlerThatRan) {
  eval("QV_SYSON()");
  add(3, "Stopper");
  add(4, "Second");
  EXPECT_TRUE(same(eval("QV_SYSRUN(5)"), Value(true)));  // the later handler overrides

  fw::QV_SYSDEL(Value(5), Value(""), Value(3), Value(""));
  add(3, "First");
  add(4, "Stopper");
  EXPECT_TRUE(same(eval("QV_SYSRUN(5)"), Value(false)));
  EXPECT_TRUE(same(fw::sysmem(fw::mem::kRunFlag), Value(true)));  // set back after every handler

  // Before the first handler the flag is what it was.
  fw::QV_SYSDEL(Value(5), Value(""), Value(3), Value(""));
  eval("QV_SFOFF()");
  EXPECT_TRUE(same(eval("QV_SYSRUN(5)"), Value(true)));  // no handler ran: true
  EXPECT_TRUE(same(fw::sysmem(fw::mem::kRunFlag), Value(false)));
}

TEST_F(EventsTest, DeleteRemovesEveryMatchByPrefixAndType) {
  add(3, "Circuits\\a", "HUB", 3);
  add(3, "Circuits\\b", "HUBS", 3);
  add(3, "Circuits\\c", "HUB", 4);
  add(3, "Other\\d", "HUB", 3);
  add(3, "Circuits\\e", "", 3);
  fw::QV_SYSDEL(Value(5), Value("Circuits"), Value(3), Value("HUB"));
  std::vector<std::string> left;
  for (const Value& h : global(g::kSystemEvents).items()[4].items()) left.push_back(h.items()[0].text());
  EXPECT_EQ(left, (std::vector<std::string>{"Circuits\\c", "Other\\d", "Circuits\\e"}));
  // Empty address and network: every handler of that type, adjacent ones too.
  add(3, "x", "N", 3);
  fw::QV_SYSDEL(Value(5), Value(""), Value(3), Value(""));
  EXPECT_EQ(handlers(5), 1u);
  EXPECT_TRUE(same(handler(5, 1).items()[1], Value(4)));
}

TEST_F(EventsTest, EventNumbersOutsideOneToTwentyThreeAreArgumentErrors) {
  fw::QV_SYSRUN(Value(24));  // events off: returns before it looks at the event
  EXPECT_TRUE(errors.empty());
  fw::QV_SYSON();
  for (Value bad : {Value(0), Value(24), Value(-1), Value(2.5), Value("5"), Value()}) {
    errors.clear();
    fw::QV_SYSADD(bad, Value("a"), Value(3), Value("HUB"));
    fw::QV_SYSDEL(bad, Value(""), Value(3), Value(""));
    fw::QV_SYSRUN(bad);
    EXPECT_EQ(error_codes(), (std::vector<int>{1, 1, 1})) << fw_test::show(bad);
  }
  for (int e = 1; e <= 23; ++e) EXPECT_EQ(handlers(e), 0u);
}

TEST_F(EventsTest, FlagSetters) {
  EXPECT_TRUE(same(eval("{(QV_SYSON(), QV_SYSSTATUS()), (QV_SYSOFF(), QV_SYSSTATUS())}"),
                   Value::array({Value(true), Value(false)})));
  eval("QV_SFOFF()");
  EXPECT_TRUE(same(fw::sysmem(fw::mem::kRunFlag), Value(false)));
  eval("QV_SFON()");
  EXPECT_TRUE(same(fw::sysmem(fw::mem::kRunFlag), Value(true)));
}

}  // namespace
