// The element cursor, deleting elements, the domain, element lists, the
// stack and the queue, and the work values of QV_DAE.
#include <string>
#include <vector>

#include "framework/core/slots.h"
#include "framework/data/subshells.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "tests/framework/data/data_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;

struct Elements : data_test::DataTest {
  // Five unrelated electrons (U1 ... U5) ahead of the selected subshell's
  // three variables E1, E2, E3 (positions 6, 7, 8), and one more unrelated
  // electron behind them (U6, position 9); the subshell is loaded.
  void build() {
    eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('OTHER'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S')");
    eval("QV_NEWVAR('U1', 1, 1), QV_NEWVAR('U2', 1, 2), QV_NEWVAR('U3', 1, 3), QV_NEWVAR('U4', 1, 4)");
    eval("QV_NEWVAR('U5', 1, 5)");
    eval("QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S')");
    eval("QV_NEWVAR('E1', 1, 'one'), QV_NEWVAR('E2', 1, 'two'), QV_NEWVAR('E3', 1, 'three')");
    eval("QV_NEWATOM('LAST'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWVAR('U6', 1, 6)");
    eval("QV_SELECT(1, 'DATA'), QV_SELECT(2, 'K'), QV_SELECT(3, 'S'), QV_LOADSUBSHELL()");
  }
  // {QV_ENUM, QV_EID, QV_ENAME, QV_EVALUE, QV_AEC}
  Value cursor_state() { return eval("{QV_ENUM(), QV_EID(), QV_ENAME(), QV_EVALUE(), QV_AEC()}"); }
};

TEST_F(Elements, TheCursorMovesAndReportsNothingAtTheEnds) {
  build();
  struct Step {
    const char* move;
    Value state;
  } steps[] = {
      {"QV_GTFE()", Value::array({1, 6, "E1", "one", 3})},
      {"QV_GTPE()", Value::array({1, 6, "E1", "one", 3})},  // at the first: stays
      {"QV_GTNE()", Value::array({2, 7, "E2", "two", 3})},
      {"QV_GTLE()", Value::array({3, 8, "E3", "three", 3})},
      {"QV_GTNE()", Value::array({3, 8, "E3", "three", 3})},  // at the last: stays
      {"QV_GTPE()", Value::array({2, 7, "E2", "two", 3})},
      {"QV_SEVALUE('deux')", Value::array({2, 7, "E2", "deux", 3})},
      {"QV_SYSMEM[5] := 0", Value::array({0, 0, "", "", 3})},  // no current element
      {"QV_SEVALUE('none')", Value::array({0, 0, "", "", 3})},
      {"QV_GTPE()", Value::array({0, 0, "", "", 3})},  // at 0: stays
      {"QV_GTNE()", Value::array({1, 6, "E1", "one", 3})},  // from 0 to the first
  };
  for (const Step& s : steps) {
    eval(s.move);
    EXPECT_TRUE(same(cursor_state(), s.state)) << s.move;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, AnEmptySubshellLoadsAnEmptyDomain) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('A'), QV_NEWSHELL('S'), QV_NEWSUBSHELL('EMPTY')");
  eval("QV_SELECT(1, 'A'), QV_SELECT(2, 'S'), QV_SELECT(3, 'EMPTY'), QV_LOADSUBSHELL()");
  EXPECT_TRUE(same(cursor_state(), Value::array({0, 0, "", "", 0})));
  for (const char* move : {"QV_GTFE()", "QV_GTLE()", "QV_GTNE()", "QV_GTPE()"}) {
    eval(move);
    EXPECT_TRUE(same(eval("QV_ENUM()"), Value(0))) << move;
  }
  // the stack and the queue on it give "" and remove nothing
  EXPECT_TRUE(same(eval("{QV_POP(), QV_FRONT()}"), Value::array({"", ""})));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, DeletingTheCurrentElementReBasesTheCurrentDomain) {
  build();
  eval("QV_GTNE(), QV_DAE()");  // the middle one, E2 at position 7
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"U1", "U2", "U3", "U4", "U5", "E1", "E3", "U6"}));
  EXPECT_EQ(domain(), (std::vector<double>{6, 7}));  // still E1 and E3
  EXPECT_TRUE(same(cursor_state(), Value::array({1, 6, "E1", "one", 2})));
  eval("QV_GTNE()");
  EXPECT_TRUE(same(eval("QV_ENAME()"), Value("E3")));
  // the first one: the cursor goes to 0, the next move to the new first
  eval("QV_GTFE(), QV_DAE()");
  EXPECT_TRUE(same(cursor_state(), Value::array({0, 0, "", "", 1})));
  eval("QV_GTNE()");
  EXPECT_TRUE(same(cursor_state(), Value::array({1, 6, "E3", "three", 1})));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, OnlyQvDaeReBasesAndOnlyTheCurrentDomain) {
  build();
  // a saved list of the domain's positions and an element list of E3
  eval("SAVED := {6, 7, 8}, MYLIST := {}, QV_OEL('MYLIST'), QV_GTLE(), QV_AETL()");
  eval("QV_GTFE(), QV_DAE()");  // E1 goes; the current domain follows
  EXPECT_EQ(domain(), (std::vector<double>{6, 7}));
  EXPECT_TRUE(same(global("SAVED"), Value::array({6, 7, 8})));  // now one place too far
  EXPECT_TRUE(same(global("MYLIST"), Value::array({Value(8)})));       // names U6 now
  EXPECT_TRUE(same(eval("QV_VARS[8, 7]"), Value("U6")));
}

TEST_F(Elements, AnEntryThatNamesNoElectronRemovesNoneAndMovesNoEntry) {
  build();
  // 0 and a position past the end name no electron: nothing moved, so the
  // other entries keep naming the electrons they named
  eval("QV_SETDOMAIN({0, 7, 40, 8}), QV_GTFE(), QV_DAE()");
  EXPECT_EQ(domain(), (std::vector<double>{7, 40, 8}));
  EXPECT_EQ(size_of(g::kElectrons), 9u);
  eval("QV_GTNE(), QV_GTNE(), QV_DAE()");
  EXPECT_EQ(domain(), (std::vector<double>{7, 8}));
  EXPECT_TRUE(same(eval("{QV_VARS[7, 7], QV_VARS[8, 7]}"), Value::array({"E2", "E3"})));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, DeletingAllElementsRemovesExactlyTheListedElectrons) {
  build();
  eval("QV_DAAE()");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"U1", "U2", "U3", "U4", "U5", "U6"}));
  EXPECT_TRUE(same(cursor_state(), Value::array({0, 0, "", "", 0})));
  // a domain listing one position twice, one past the end and one 0: each
  // electron goes once, and nothing else
  eval("QV_SETDOMAIN({5, 2, 5, 0, 40}), QV_DAAE()");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"U1", "U3", "U4", "U6"}));
  // an empty domain: nothing, the cursor stays
  eval("QV_SETDOMAIN({}), QV_SYSMEM[5] := 2, QV_DAAE()");
  EXPECT_TRUE(same(eval("QV_ENUM()"), Value(2)));
  EXPECT_EQ(size_of(g::kElectrons), 4u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, SetDomainSharesTheCallersList) {
  build();
  eval("L := {6, 8}, QV_SETDOMAIN(L)");
  EXPECT_TRUE(same(eval("QV_ENUM()"), Value(0)));
  eval("QV_PUSH('pushed')");
  EXPECT_TRUE(same(global("L"), Value::array({6, 8, 10})));
  EXPECT_TRUE(same(eval("QV_VARS[10]"), Value::array({1, 2, 2, 2, 10, 2, "ANY_NAME", "pushed"})));
  eval("QV_GTFE(), QV_DAE()");  // E1 goes: L itself is re-based
  EXPECT_TRUE(same(global("L"), Value::array({7, 9})));
  eval("QV_CLOSEDOMAIN(.F.)");
  EXPECT_TRUE(domain().empty());
  EXPECT_TRUE(same(global("L"), Value::array({7, 9})));
}

TEST_F(Elements, TheStackAndTheQueue) {
  build();
  eval("QV_CLOSEDOMAIN(NIL)");
  eval("QV_PUSH('a'), QV_PUSH('b'), QV_PUSH('c')");
  EXPECT_TRUE(same(eval("{QV_POP(), QV_POP(), QV_POP(), QV_POP()}"), Value::array({"c", "b", "a", ""})));
  eval("QV_PUSH('a'), QV_PUSH('b'), QV_PUSH('c')");
  EXPECT_TRUE(same(eval("QV_FRONT()"), Value("a")));
  EXPECT_TRUE(same(eval("QV_ENUM()"), Value(0)));
  EXPECT_TRUE(same(eval("{QV_FRONT(), QV_FRONT(), QV_FRONT()}"), Value::array({"b", "c", ""})));
  // a pushed "" pops as "" too; a pushed list comes back as that very list
  eval("QV_PUSH(''), LST := {1}, QV_PUSH(LST)");
  EXPECT_TRUE(same(eval("QV_POP() == LST"), Value(true)));
  EXPECT_TRUE(same(eval("QV_POP()"), Value("")));
  // every pushed electron went again; the others stay
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"U1", "U2", "U3", "U4", "U5", "E1", "E2", "E3", "U6"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, ElementListsAddAndRemoveTheCurrentPosition) {
  build();
  eval("MYLIST := {}, HOLDER := MYLIST, QV_OEL('MYLIST')");
  eval("QV_GTFE(), QV_AETL(), QV_AETL(), QV_GTNE(), QV_AETL(), QV_GTFE(), QV_AETL()");
  EXPECT_TRUE(same(global("HOLDER"), Value::array({6, 6, 7, 6})));  // changed in place
  eval("QV_DEFL()");  // every 6 goes, the order of the others stays
  EXPECT_TRUE(same(global("MYLIST"), Value::array({Value(7)})));
  eval("QV_SYSMEM[5] := 0, QV_AETL()");  // no current element: 0
  EXPECT_TRUE(same(global("MYLIST"), Value::array({7, 0})));
  eval("QV_CEL('ignored')");
  EXPECT_TRUE(same(eval("QV_SYSMEM[6]"), Value(0)));
  EXPECT_TRUE(errors.empty());
  // with no list open the evaluator fails: no name, a name of no variable,
  // a variable that holds no list
  eval("QV_AETL()");
  eval("QV_OEL('NOSUCHLIST'), QV_AETL()");
  eval("NOTALIST := 5, QV_OEL('NOTALIST'), QV_DEFL()");
  EXPECT_EQ(error_codes(), (std::vector<int>{rt::kErrArgument, rt::kErrNoVariable, rt::kErrArgument}));
}

TEST_F(Elements, WorkValuesOverwriteAGlobalOrLiveOnlyDuringTheCall) {
  build();
  // none exists: gone after the call, by name and from C++
  eval("QV_GTFE(), QV_DAE()");
  fw::QV_GTFE();
  fw::QV_DAE();
  EXPECT_FALSE(rt::var_exists("MYMAX"));
  EXPECT_FALSE(rt::var_exists("T"));
  // existing globals take the remaining count and the scan's end
  eval("MYMAX := 'old', T := 'old', QV_GTFE(), QV_DAE()");
  EXPECT_TRUE(same(global("MYMAX"), Value(0)));
  EXPECT_TRUE(same(global("T"), Value(1)));
  eval("QV_PUSH(1), QV_PUSH(2), QV_PUSH(3), QV_GTFE(), QV_DAE()");
  EXPECT_TRUE(same(global("MYMAX"), Value(2)));
  EXPECT_TRUE(same(global("T"), Value(3)));
  // a private of the caller is the one overwritten
  rt::register_procedure("CALLER", [](rt::Args&) {
    rt::private_define("MYMAX", Value("mine"));
    fw::QV_GTLE();
    fw::QV_DAE();
    return rt::var_value("MYMAX");
  });
  rt::var_set("MYMAX", Value("public"));
  EXPECT_TRUE(same(rt::call("CALLER"), Value(1)));
  EXPECT_TRUE(same(global("MYMAX"), Value("public")));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Elements, ANewElementBecomesTheCurrentOne) {
  build();
  eval("QV_CNELE('NEWONE', 3)");
  EXPECT_EQ(domain(), (std::vector<double>{6, 7, 8, 10}));
  EXPECT_TRUE(same(cursor_state(), Value::array({4, 10, "NEWONE", "NULL", 4})));
  EXPECT_TRUE(same(eval("QV_VARS[10]"), Value::array({1, 2, 2, 2, 10, 3, "NEWONE", "NULL"})));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
