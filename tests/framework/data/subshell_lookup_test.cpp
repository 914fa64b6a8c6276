// Resolving the selected subshell: QV_LOADSUBSHELL, QV_UPLOADSUBSHELL and
// QV_CNELE compare names differently on purpose; the table puts the three
// side by side. Then the empty id, the electron types and the publishing.
#include <string>
#include <vector>

#include "framework/core/slots.h"
#include "framework/data/slots.h"
#include "platform/runtime/variables.h"
#include "tests/framework/data/data_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;

struct SubshellLookup : data_test::DataTest {
  // Server 1: atom DATA2 (defined first) and atom DATA, each with shell K and
  // subshell S, holding A2 (position 1) and A1 (position 2); server 2: atom
  // DATA, shell K, subshell S holding B (position 3).
  void build() {
    eval("QV_ON(), QV_NEWSERVER('Server1', 'Slave', '000'), QV_NEWSERVER('Server2', 'Slave', '001'), QV_AS := 1");
    eval("QV_FLAG := 1, QV_FLAG2 := 1");
    eval("QV_NEWATOM('DATA2'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWVAR('A2', 1, 'two')");
    eval("QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWVAR('A1', 1, 'one')");
    eval("QV_AS := 2, QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWVAR('B', 1, 'b'), QV_AS := 1");
  }
  void select(const std::string& atom, const std::string& shell, const std::string& subshell) {
    eval("QV_SELECT(1, '" + atom + "'), QV_SELECT(2, '" + shell + "'), QV_SELECT(3, '" + subshell + "')");
  }
};

TEST_F(SubshellLookup, TheThreeComparisonsSideBySide) {
  const Value none;
  struct Case {
    const char *atom, *shell, *subshell;
    // QV_LOADSUBSHELL: exact, trimmed, case folded
    std::vector<double> loaded;
    // QV_UPLOADSUBSHELL: ordinary (prefix), untrimmed, case folded
    std::vector<std::string> stored;
    // QV_CNELE: as QV_UPLOADSUBSHELL; the new electron's parent ids
    Value atom_id, shell_id, subshell_id;
  } cases[] = {
      {"DATA", "K", "S", {2}, {"A2"}, Value(1), Value(1), Value(1)},
      {"data", "k", "s", {2}, {"A2"}, Value(1), Value(1), Value(1)},
      {" data ", "K", "S", {2}, {}, none, none, none},
      {"DATA ", "K ", "S ", {2}, {}, none, none, none},
      {"DATA2", "K", "S", {1}, {"A2"}, Value(1), Value(1), Value(1)},
      {"DAT", "K", "S", {}, {"A2"}, Value(1), Value(1), Value(1)},
      {"", "", "", {}, {"A2"}, Value(1), Value(1), Value(1)},
      {"DATA", "K", "SX", {}, {}, Value(1), Value(1), none},
      {"DATA", "KX", "S", {}, {}, Value(1), none, none},
      {"OTHER", "K", "S", {}, {}, none, none, none},
  };
  for (const Case& k : cases) {
    std::string where = std::string("'") + k.atom + "', '" + k.shell + "', '" + k.subshell + "'";
    build();
    select(k.atom, k.shell, k.subshell);
    eval("QV_LOADSUBSHELL()");
    EXPECT_EQ(domain(), k.loaded) << "load " << where;

    eval("A1 := 'new1', A2 := 'new2', B := 'newb', QV_UPLOADSUBSHELL()");
    std::vector<std::string> stored;
    for (size_t p = 1; p <= 3; ++p) {
      Value v = record_slot(g::kElectrons, p, fw::electron::kValue);
      if (v.text().starts_with("new")) stored.push_back(record_slot(g::kElectrons, p, fw::electron::kName).text());
    }
    EXPECT_EQ(stored, k.stored) << "store " << where;

    eval("QV_CNELE('N', 1)");
    size_t n = size_of(g::kElectrons);
    ASSERT_EQ(n, 4u) << where;
    EXPECT_TRUE(same(record_slot(g::kElectrons, n, fw::electron::kAtomId), k.atom_id)) << "new " << where;
    EXPECT_TRUE(same(record_slot(g::kElectrons, n, fw::electron::kShellId), k.shell_id)) << "new " << where;
    EXPECT_TRUE(same(record_slot(g::kElectrons, n, fw::electron::kSubshellId), k.subshell_id)) << "new " << where;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SubshellLookup, TheEmptyIdEqualsOnlyAnotherEmptyId) {
  // a shell defined before any atom belongs to atom 0, which no unresolved
  // (empty) atom id equals
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWSHELL('ORPHAN'), QV_NEWSUBSHELL('O'), QV_NEWVAR('ORPHANVAR', 1, 0)");
  eval("QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWVAR('GOOD', 1, 0)");
  // a misspelt atom: the new electron has empty ids at every level
  eval("QV_SELECT(1, 'DTAA'), QV_SELECT(2, 'ORPHAN'), QV_SELECT(3, 'O'), QV_CNELE('LOST', 1)");
  EXPECT_TRUE(same(eval("QV_VARS[3]"), Value::array({1, Value(), Value(), Value(), 3, 1, "LOST", "NULL"})));
  // another selection that resolves no atom loads it, and only it
  eval("QV_SELECT(1, 'NOPE'), QV_LOADSUBSHELL()");
  EXPECT_EQ(domain(), (std::vector<double>{3}));
  EXPECT_TRUE(same(global("LOST"), Value("NULL")));
  // a valid selection does not
  eval("QV_SELECT(1, 'DATA'), QV_SELECT(2, 'K'), QV_SELECT(3, 'S'), QV_LOADSUBSHELL()");
  EXPECT_EQ(domain(), (std::vector<double>{2}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SubshellLookup, AllTypesEnterTheDomainButOnlyVariablesArePublishedAndStored) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('A'), QV_NEWSHELL('S'), QV_NEWSUBSHELL('SS')");
  eval("QV_NEWVAR('VAR1', 1, 10), QV_NEWVAR('BLOCK2', 2, 20), QV_NEWVAR('REF3', 3, 30)");
  // two variables of one name: the later one in table order wins
  eval("QV_NEWVAR('TWICE', 1, 'first'), QV_NEWVAR('TWICE', 1, 'second')");
  eval("QV_SELECT(1, 'A'), QV_SELECT(2, 'S'), QV_SELECT(3, 'SS'), QV_LOADSUBSHELL()");
  EXPECT_EQ(domain(), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(same(eval("QV_ENUM()"), Value(1)));
  EXPECT_TRUE(same(global("VAR1"), Value(10)));
  EXPECT_TRUE(same(global("TWICE"), Value("second")));
  EXPECT_FALSE(rt::var_exists("BLOCK2"));
  EXPECT_FALSE(rt::var_exists("REF3"));
  // the published globals outlive the load; storing reads them back
  eval("VAR1 := 11, TWICE := 'both'");
  rt::public_define("BLOCK2", Value(99));
  eval("QV_UPLOADSUBSHELL()");
  EXPECT_TRUE(same(eval("{QV_VARS[1, 8], QV_VARS[2, 8], QV_VARS[3, 8], QV_VARS[4, 8], QV_VARS[5, 8]}"),
                   Value::array({11, 20, 30, "both", "both"})));
  // the store empties the domain and keeps the cursor
  EXPECT_TRUE(domain().empty());
  EXPECT_TRUE(same(eval("QV_ENUM()"), Value(1)));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SubshellLookup, APublishedListIsTheElectronsOwnList) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('A'), QV_NEWSHELL('S'), QV_NEWSUBSHELL('SS')");
  eval("QV_NEWVAR('ITEMS', 1, {1})");
  eval("QV_SELECT(1, 'A'), QV_SELECT(2, 'S'), QV_SELECT(3, 'SS'), QV_LOADSUBSHELL(), AADD(ITEMS, 2)");
  EXPECT_TRUE(same(eval("QV_VARS[1, 8]"), Value::array({1, 2})));
  EXPECT_TRUE(same(eval("QV_VARS[1, 8] == ITEMS"), Value(true)));
  eval("QV_UPLOADSUBSHELL(), AADD(ITEMS, 3)");
  EXPECT_TRUE(same(eval("QV_VARS[1, 8]"), Value::array({1, 2, 3})));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SubshellLookup, BeforeTheFirstSelectTheNumberInTheSelectionFailsToUpperCase) {
  // no atom to compare with: nothing found, no failure
  eval("QV_LOADSUBSHELL()");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(domain().empty());
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('A')");
  for (const char* call : {"QV_LOADSUBSHELL()", "QV_UPLOADSUBSHELL()", "QV_CNELE('N', 1)"}) {
    errors.clear();
    eval(call);
    ASSERT_EQ(error_codes(), (std::vector<int>{rt::kErrArgument})) << call;
    EXPECT_EQ(errors[0]->operation, "UPPER") << call;
    ASSERT_EQ(errors[0]->args.size(), 1u);
    EXPECT_TRUE(same(errors[0]->args[0], Value(0))) << call;
  }
}

TEST_F(SubshellLookup, SelectionSlotsHoldTheNamesAsPassed) {
  eval("QV_SELECT(1, ' Atom '), QV_SELECT(2, 'shell'), QV_SELECT(3, 'Sub'), QV_SELECT(4, 'none'), QV_SELECT(0, 'x')");
  EXPECT_TRUE(same(eval("{QV_GAAN(), QV_GASN(), QV_GASSN()}"), Value::array({" Atom ", "shell", "Sub"})));
  EXPECT_TRUE(same(eval("QV_SYSMEM[4]"), Value::array()));
  EXPECT_TRUE(same(eval("QV_SYSMEM[6]"), Value(0)));
}

}  // namespace
