// The code registry and calls by address: lookup rules, argument lists,
// failures, and the saved work area selected again inside the service step.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/framework/core/framework_support.h"
#include "tests/support/temp_dir.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using rt::Value;

struct RegistryTest : fw_test::FrameworkTest {
  void SetUp() override {
    FrameworkTest::SetUp();
    fw::QV_NEWSERVER(Value("Server1"), Value("Slave"), Value("000"));
    fw::QV_NEWR(Value("PROBE('main')"), Value("Circuits\\Main\\Main\\Main"));
    fw_test::define("ARGS", [](rt::Args& a) {
      std::string s;
      for (const Value& v : a.values()) s += fw_test::show(v) + ";";
      return Value(s);
    });
  }
};

TEST_F(RegistryTest, CallByAddressTrimsAndFoldsTheAddress) {
  for (const char* text : {"Circuits\\Main\\Main\\Main", "circuits\\main\\main\\main", "  \tCircuits\\Main\\Main\\Main  ",
                           "CIRCUITS\\MAIN\\MAIN\\MAIN"}) {
    probe_log().clear();
    EXPECT_TRUE(same(fw::QV_CALLR(Value(text)), Value("main"))) << text;
    EXPECT_EQ(probe_log(), std::vector<std::string>{"main"}) << text;
  }
  // Only upper-cased, not trimmed, when the code text is asked for.
  EXPECT_TRUE(same(fw::QV_GRFUNC(Value("circuits\\main\\MAIN\\main")), Value("PROBE('main')")));
  EXPECT_TRUE(same(fw::QV_GRFUNC(Value(" Circuits\\Main\\Main\\Main")), Value()));
  EXPECT_TRUE(same(fw::QV_GRFUNC(Value("Circuits\\Main\\Main\\Main ")), Value()));
}

TEST_F(RegistryTest, AnArgumentListReplacesTheLastTwoCharacters) {
  fw::QV_NEWR(Value("ARGS()"), Value("Args"));
  fw::QV_NEWR(Value("ARGSXY"), Value("Any two"));
  fw::QV_NEWR(Value("7"), Value("Short"));
  struct Case {
    const char* text;
    Value result;
  } cases[] = {
      {"Args", Value("")},
      {"Args()", Value("")},
      {"Args(5, 6)", Value("5.000000;6.000000;")},
      {"  args  ( 'a(b' , 2 )  ", Value("\"a(b\";2.000000;")},
      // split at the first "(": the whole rest, inner brackets included
      {"Args(ARGS(1), (2))", Value("\"1.000000;\";2.000000;")},
      {"Any two(3)", Value("3.000000;")},
      {"Short(40 + 2)", Value(42)},  // shorter than two: the argument list alone
  };
  for (const Case& c : cases) EXPECT_TRUE(same(fw::QV_CALLR(Value(c.text)), c.result)) << c.text;
  EXPECT_TRUE(errors.empty());
}

TEST_F(RegistryTest, AnAddressWithABracketIsLookedUpOnlyUpToIt) {
  fw::QV_NEWR(Value("PROBE('with bracket')"), Value("A(B"));
  fw::QV_NEWR(Value("PROBE('plain')"), Value("A"));
  EXPECT_TRUE(same(fw::QV_CALLR(Value("A(B")), Value()));  // "PROBE('plai" + "(B" does not compile
  EXPECT_EQ(error_codes(), std::vector<int>{16});
  EXPECT_TRUE(probe_log().empty());
  EXPECT_TRUE(same(fw::QV_GRFUNC(Value("a(b")), Value("PROBE('with bracket')")));
}

TEST_F(RegistryTest, FirstEntryOfTheCurrentServerWins) {
  fw::QV_NEWR(Value("PROBE('first')"), Value("Twice"));
  fw::QV_NEWR(Value("PROBE('second')"), Value("twice"));
  fw::QV_NEWSERVER(Value("Server2"), Value("Slave"), Value("000"));
  fw::QV_NEWR(Value("PROBE('of server 2')"), Value("Own"));

  // Server 2 does not see server 1's entries, even under the same address.
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Twice")), Value()));
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Circuits\\Main\\Main\\Main")), Value()));
  EXPECT_TRUE(same(fw::QV_GRFUNC(Value("TWICE")), Value()));
  EXPECT_TRUE(probe_log().empty());
  EXPECT_TRUE(same(fw::QV_CALLR(Value("own")), Value("of server 2")));

  rt::var_set("QV_AS", Value(1));
  EXPECT_TRUE(same(fw::QV_CALLR(Value("TWICE")), Value("first")));
  EXPECT_TRUE(same(fw::QV_GRFUNC(Value("twice")), Value("PROBE('first')")));
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Own")), Value()));

  // A server that registered nothing finds nothing.
  fw::QV_NEWSERVER(Value("Server3"), Value("Slave"), Value("000"));
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Twice")), Value()));
  EXPECT_TRUE(errors.empty());
}

TEST_F(RegistryTest, RegistryEntriesAreStoredAsGiven) {
  rt::call("QV_NEWR", {Value("X()"), Value(" Some Address ")});
  EXPECT_TRUE(same(global(fw::global::kCodeRegistry).items()[1], Value::array({Value(1), Value("X()"), Value(" Some Address ")})));
}

TEST_F(RegistryTest, FailuresGoToTheErrorHandler) {
  // A value that is no text is the argument error; nothing runs.
  for (Value bad : {Value(5), Value(), Value(true)}) {
    errors.clear();
    fw::QV_CALLR(bad);
    EXPECT_EQ(error_codes(), std::vector<int>{1}) << fw_test::show(bad);
  }
  errors.clear();
  fw::QV_NEWR(Value("NO_SUCH_PROCEDURE()"), Value("Missing"));
  fw::QV_NEWR(Value("1 +"), Value("Broken"));
  fw::QV_CALLR(Value("Missing"));
  fw::QV_CALLR(Value("Broken"));
  EXPECT_EQ(error_codes(), (std::vector<int>{12, 16}));
  // Not registered: no value, silently.
  errors.clear();
  EXPECT_TRUE(same(rt::call("QV_CALLR", {Value("Nowhere")}), Value()));
  EXPECT_TRUE(errors.empty());
}

TEST_F(RegistryTest, CallsByAddressNest) {
  fw::QV_NEWR(Value("QV_CALLR('Inner(' + 'PROBE(\"x\")' + ')')"), Value("Outer"));
  fw::QV_NEWR(Value("PROBE()"), Value("Inner"));
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Outer")), Value("x")));
  EXPECT_EQ(probe_log(), (std::vector<std::string>{"x", "x"}));
}

// Code texts that call themselves by address, directly, through a second
// one or from inside a block, stop at the call limit with one error for the
// handler; every level is gone then and calls by address run as before.
TEST_F(RegistryTest, CallsByAddressWithoutEndStopAtTheCallLimit) {
  fw::QV_NEWR(Value("QV_CALLR('SELF')"), Value("SELF"));
  fw::QV_NEWR(Value("QV_CALLR('B')"), Value("A"));
  fw::QV_NEWR(Value("QV_CALLR('A')"), Value("B"));
  fw::QV_NEWR(Value("EVAL({|| QV_CALLR('C')})"), Value("C"));
  fw::QV_NEWR(Value("(PROBE('in'), QV_CALLR('SELF'), PROBE('out'))"), Value("Around"));
  const std::string at_limit = "Calls nested too deep: " + std::to_string(rt::kCallLimit) + " levels";
  struct Case {
    const char* address;
    Value want;  // the handler answers false for the refused call
  } cases[] = {{"SELF", Value(false)}, {"A", Value(false)}, {"C", Value(false)}, {"Around", Value("out")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    errors.clear();
    probe_log().clear();
    EXPECT_TRUE(same(fw::QV_CALLR(Value(c.address)), c.want));
    EXPECT_EQ(error_codes(), std::vector<int>{rt::kErrTooDeep});
    EXPECT_EQ(errors.at(0)->description.text(), at_limit);
    EXPECT_EQ(rt::call_depth(), 0u);
  }
  // the code around the endless call went on after the handler's answer
  EXPECT_EQ(probe_log(), (std::vector<std::string>{"in", "out"}));
  probe_log().clear();
  errors.clear();
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Circuits\\Main\\Main\\Main")), Value("main")));
  EXPECT_TRUE(errors.empty());
}

// The service step may leave the shared table selected: calls by address
// inside it see the caller's work area and record again.
struct WorkAreaTest : RegistryTest {
  test_support::TempDir dir;
  void SetUp() override {
    RegistryTest::SetUp();
    for (const char* name : {"first.dbf", "second.dbf"}) {
      ASSERT_TRUE(table::create(dir.file(name), {{"N", 'N', 5, 0}}));
      ASSERT_TRUE(table::open(dir.file(name), table::Share::Exclusive, "", true));
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(table::append_blank());
    }
    fw_test::define("WHERE", [](rt::Args&) {
      return Value(table::alias() + "/" + std::to_string(table::record_number()));
    });
    fw::QV_NEWR(Value("WHERE()"), Value("Where"));
    ASSERT_TRUE(table::select_alias("FIRST"));
    table::go_to(2);
    ASSERT_TRUE(table::select_alias("SECOND"));
    table::go_to(1);
  }
  void saved(bool inside, const char* alias, long record) {
    fw::set_sysmem(fw::mem::kInsideServiceStep, Value(inside));
    fw::set_sysmem(fw::mem::kSavedAlias, Value(alias));
    fw::set_sysmem(fw::mem::kSavedRecord, Value(record));
  }
};

TEST_F(WorkAreaTest, InsideTheServiceStepTheSavedAreaIsSelectedAndStays) {
  saved(true, "FIRST", 3);
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Where")), Value("FIRST/3")));
  EXPECT_EQ(table::alias(), "FIRST");  // not switched back
  EXPECT_TRUE(same(fw::sysmem(fw::mem::kSavedAlias), Value("FIRST")));  // the slots stay

  ASSERT_TRUE(table::select_alias("SECOND"));
  fw::QV_GRFUNC(Value("Where"));
  EXPECT_EQ(table::alias() + "/" + std::to_string(table::record_number()), "FIRST/3");

  // Not registered: the area is selected all the same (it is the first step).
  ASSERT_TRUE(table::select_alias("SECOND"));
  fw::QV_CALLR(Value("Nowhere"));
  EXPECT_EQ(table::alias(), "FIRST");
}

TEST_F(WorkAreaTest, OutsideTheServiceStepOrWithoutAliasNothingIsSelected) {
  saved(false, "FIRST", 3);
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Where")), Value("SECOND/1")));
  saved(true, "", 3);
  EXPECT_TRUE(same(fw::QV_CALLR(Value("Where")), Value("SECOND/1")));
}

}  // namespace
