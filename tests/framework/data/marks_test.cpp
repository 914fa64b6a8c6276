// Marks, copy and move: how each operation finds its subshells, and what it
// does to the variable electrons there.
#include <string>
#include <vector>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/marks.h"
#include "framework/data/slots.h"
#include "tests/framework/data/data_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;
namespace el = fw::electron;

struct MarksTest : data_test::DataTest {
  // One variable electron per subshell, named after it:
  //   DATA2 / KEY / S        E1
  //   DATA  / KEYS / S       E2      DATA / KEYS / SUB   E3
  //   DATA  / K / S          E4
  //   "PAD  " / K / S        E5      "PAD  " / K / SUB   E6
  //   DEST  / D / D          (empty: where copies go)
  void define_store() {
    atom(Value("DATA2")), shell(Value("KEY")), subshell(Value("S")), electron(1, Value("E1"));
    atom(Value("DATA")), shell(Value("KEYS")), subshell(Value("S")), electron(1, Value("E2"));
    subshell(Value("SUB")), electron(1, Value("E3"));
    shell(Value("K")), subshell(Value("S")), electron(1, Value("E4"));
    atom(Value("PAD  ")), shell(Value("K")), subshell(Value("S")), electron(1, Value("E5"));
    subshell(Value("SUB")), electron(1, Value("E6"));
    atom(Value("DEST")), shell(Value("D")), subshell(Value("D"));
  }
  void select(const Value& atom, const Value& shell, const Value& subshell) {
    fw::set_sysmem(fw::mem::kSelectedAtom, atom);
    fw::set_sysmem(fw::mem::kSelectedShell, shell);
    fw::set_sysmem(fw::mem::kSelectedSubshell, subshell);
  }
  std::vector<std::string> names_from(size_t first) {
    std::vector<std::string> all = electron_names();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(first - 1), all.end());
  }
};

// The marking finds atom and subshell by their whole names, the shell by
// the beginning of its name, all trimmed; copy and move find all three by
// the beginning of their names, untrimmed. Both fold case.
TEST_F(MarksTest, EachOperationFindsItsSubshellByItsOwnRule) {
  struct Case {
    const char *atom, *shell, *subshell;
    std::vector<std::string> marked;  // QV_ADDMARK: the electrons that took the mark
    std::vector<std::string> copied;  // QV_ACOPYTA: the electrons copied (QV_AMOVETA moves the same)
  };
  const Case cases[] = {
      {"DATA", "K", "S", {"E2"}, {"E1"}},  // whole name DATA / first atom beginning with DATA
      {"data", "keys", "s", {"E2"}, {}},   // DATA2 has no shell beginning with KEYS
      {"DATA ", "K", "S", {"E2"}, {}},     // a trailing blank the record lacks: copy finds nothing
      {" DATA", "K", "S", {"E2"}, {}},
      {"PAD", "K", "S", {"E5"}, {"E5"}},  // the record's trailing blanks: found by the name without them
      {"PAD", "K", "SU", {}, {"E6"}},     // the subshell: whole name / beginning
      {"pad", "k", "sub", {"E6"}, {"E6"}},
      {"PAD", "", "S", {"E5"}, {"E5"}},  // an empty shell name: the atom's first shell
      {"", "", "", {}, {"E1"}},          // empty names: no whole name is empty / the first records
      {"DATA", "KEYS", "SUB", {"E3"}, {}},
      {"DATA2", "KEY", "S", {"E1"}, {"E1"}},
      {"NOSUCH", "K", "S", {}, {}},
  };
  for (const Case& c : cases) {
    std::string label = std::string(c.atom) + "/" + c.shell + "/" + c.subshell;
    fw::QV_ON();
    eval("QV_NEWSERVER('Server1', 'Slave', '000')");
    define_store();
    std::vector<std::string> before = electron_names();

    fw::QV_ADDMARK(Value("M"), Value(c.atom), Value(c.shell), Value(c.subshell));
    std::vector<std::string> marked;
    for (size_t i = 0; i < before.size(); ++i)
      if (electron_names()[i] == "M" + before[i]) marked.push_back(before[i]);
    EXPECT_EQ(marked, c.marked) << "QV_ADDMARK " << label;

    fw::QV_ON();
    eval("QV_NEWSERVER('Server1', 'Slave', '000')");
    define_store();
    fw::QV_ACOPYTA(Value(c.atom), Value(c.shell), Value(c.subshell), Value("DEST"), Value("D"), Value("D"));
    EXPECT_EQ(names_from(before.size() + 1), c.copied) << "QV_ACOPYTA " << label;

    // the same source by selection
    fw::QV_ON();
    eval("QV_NEWSERVER('Server1', 'Slave', '000')");
    define_store();
    select(Value(c.atom), Value(c.shell), Value(c.subshell));
    fw::QV_COPYTA(Value("dest"), Value("d"), Value("d"));
    EXPECT_EQ(names_from(before.size() + 1), c.copied) << "QV_COPYTA " << label;
    EXPECT_TRUE(errors.empty()) << label;
  }
}

TEST_F(MarksTest, CopyingASubshellOntoItselfLeavesEachVariableTwice) {
  atom(Value("A")), shell(Value("S")), subshell(Value("SS"));
  Value list = Value::array({Value(1), Value(2)});
  electron(1, Value("X"), list);
  electron(2, Value("DATA_BLOCK"), Value("block"));  // data blocks and references take no part
  electron(3, Value("REF"), Value("ref"));
  electron(1, Value("Y"), Value("y"));
  select(Value("A"), Value("S"), Value("SS"));
  eval("QV_COPYTA('A', 'S', 'SS')");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"X", "DATA_BLOCK", "REF", "Y", "X", "Y"}));
  // new ids from the server's counter; parents of the destination; the value itself
  EXPECT_TRUE(same(global(g::kElectrons).items()[4],
                   Value::array({Value(1), Value(1), Value(1), Value(1), Value(5), Value(1), Value("X"), list})));
  EXPECT_EQ(electron_slot(5, el::kValue).array_ref(), list.array_ref());  // shared, not duplicated
  EXPECT_TRUE(same(electron_slot(6, el::kId), Value(6)));
  EXPECT_EQ(eval("QV_EC()").number(), 6);
  EXPECT_TRUE(same(eval("QV_COPYTA('A', 'S', 'SS')"), Value()));  // returns the empty value
}

TEST_F(MarksTest, CopiesKeepTheServerOfTheirSourceAndTakeIdsFromTheCurrentServer) {
  atom(Value("A")), shell(Value("S")), subshell(Value("SS")), electron(1, Value("MINE"));
  atom(Value("B")), shell(Value("T")), subshell(Value("TT"));
  eval("QV_NEWSERVER('Server2', 'Slave', '001')");
  // server 2's electron carries the triple of server 1's A/S/SS
  electron_at(Value(2), Value(1), Value(1), Value(1), 1, Value("THEIRS"), Value("t"));
  eval("QV_ACOPYTA('A', 'S', 'SS', 'B', 'T', 'TT')");
  ASSERT_EQ(size_of(g::kElectrons), 4u);
  EXPECT_TRUE(same(electron_slot(3, el::kServer), Value(1)));
  EXPECT_TRUE(same(electron_slot(3, el::kId), Value(2)));  // server 2's counter: 1, then 2 and 3
  EXPECT_TRUE(same(electron_slot(4, el::kServer), Value(2)));
  EXPECT_TRUE(same(electron_slot(4, el::kName), Value("THEIRS")));
  EXPECT_TRUE(same(electron_slot(4, el::kId), Value(3)));
  for (size_t pos : {3u, 4u}) {
    EXPECT_TRUE(same(electron_slot(pos, el::kAtomId), Value(2)));
    EXPECT_TRUE(same(electron_slot(pos, el::kShellId), Value(2)));
    EXPECT_TRUE(same(electron_slot(pos, el::kSubshellId), Value(2)));
  }
  EXPECT_EQ(eval("QV_EC()").number(), 3);
  fw::set_current_server(Value(1));
  EXPECT_EQ(eval("QV_EC()").number(), 1);
}

TEST_F(MarksTest, MovingTakesOnlyTheVariablesAndChangesNoCounter) {
  atom(Value("A")), shell(Value("S")), subshell(Value("SS"));
  electron(1, Value("X"), Value("x"));
  electron(2, Value("DATA_BLOCK"), Value("block"));
  electron(3, Value("REF"), Value("ref"));
  atom(Value("B")), shell(Value("T")), subshell(Value("TT"));
  electron(1, Value("Z"), Value("z"));
  eval("QV_NEWSERVER('Server2', 'Slave', '001')");
  electron_at(Value(2), Value(1), Value(1), Value(1), 1, Value("THEIRS"), Value("t"));  // same triple
  fw::set_current_server(Value(1));
  select(Value("A"), Value("S"), Value("SS"));
  Value before = eval("QV_EC()");
  eval("QV_MOVETA('B', 'T', 'TT')");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"X", "DATA_BLOCK", "REF", "Z", "THEIRS"}));
  std::vector<double> atom_ids, ids;
  for (size_t pos = 1; pos <= 5; ++pos) {
    atom_ids.push_back(electron_slot(pos, el::kAtomId).number());
    ids.push_back(electron_slot(pos, el::kId).number());
  }
  EXPECT_EQ(atom_ids, (std::vector<double>{2, 1, 1, 2, 2}));
  EXPECT_EQ(ids, (std::vector<double>{1, 2, 3, 4, 1}));
  EXPECT_TRUE(same(electron_slot(1, el::kValue), Value("x")));
  EXPECT_TRUE(same(eval("QV_EC()"), before));
  // back again by six names
  eval("QV_AMOVETA('B', 'T', 'TT', 'A', 'S', 'SS')");
  for (size_t pos = 1; pos <= 5; ++pos) EXPECT_EQ(electron_slot(pos, el::kAtomId).number(), 1) << pos;
}

TEST_F(MarksTest, MarkingTrimsPrefixAndNames) {
  atom(Value("A")), shell(Value("S")), subshell(Value("SS"));
  electron(1, Value("  X  "));
  electron(2, Value(" BLOCK "));
  electron(1, Value("Y"));
  eval("QV_ADDMARK('', 'A', 'S', 'SS')");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"X", " BLOCK ", "Y"}));
  eval("QV_ADDMARK(' P_ ', ' a ', 's', 'ss '), QV_ADDMARK('P_', 'A', 'S', 'SS')");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"P_P_X", " BLOCK ", "P_P_Y"}));
  EXPECT_TRUE(same(electron_slot(1, el::kId), Value(1)));
}

TEST_F(MarksTest, UnresolvedDestinationGivesEmptyIdsThatAnEquallyUnresolvedSourceFinds) {
  atom(Value("A")), shell(Value("S")), subshell(Value("SS"));
  electron(1, Value("X"));
  eval("QV_ACOPYTA('A', 'S', 'SS', 'NOSUCH', 'S', 'SS')");  // no atom: empty ids at every level
  eval("QV_ACOPYTA('A', 'S', 'SS', 'A', 'NOSUCH', 'SS')");  // the atom only
  ASSERT_EQ(size_of(g::kElectrons), 3u);
  EXPECT_TRUE(same(electron_slot(2, el::kAtomId), Value()));
  EXPECT_TRUE(same(electron_slot(2, el::kShellId), Value()));
  EXPECT_TRUE(same(electron_slot(2, el::kSubshellId), Value()));
  EXPECT_TRUE(same(electron_slot(3, el::kAtomId), Value(1)));
  EXPECT_TRUE(same(electron_slot(3, el::kShellId), Value()));
  EXPECT_TRUE(same(electron_slot(3, el::kSubshellId), Value()));

  // a source that leaves the same levels unresolved takes exactly those
  atom(Value("B")), shell(Value("T")), subshell(Value("TT"));
  eval("QV_AMOVETA('OTHER', 'Q', 'R', 'B', 'T', 'TT')");
  EXPECT_TRUE(same(electron_slot(2, el::kAtomId), Value(2)));
  EXPECT_TRUE(same(electron_slot(3, el::kAtomId), Value(1)));
  eval("QV_ADDMARK('M', 'A', 'NOSUCH', 'Q')");
  EXPECT_TRUE(same(electron_slot(3, el::kName), Value("MX")));
  EXPECT_TRUE(same(electron_slot(1, el::kName), Value("X")));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MarksTest, SelectionCopyBeforeTheFirstSelectionFailsInTheCaseFolding) {
  // with no atom nothing is compared: nothing fails
  eval("QV_COPYTA('A', 'S', 'SS'), QV_MOVETA('A', 'S', 'SS')");
  EXPECT_TRUE(errors.empty());
  atom(Value("A")), shell(Value("S")), subshell(Value("SS")), electron(1, Value("X"));
  for (const char* code : {"QV_COPYTA('A', 'S', 'SS')", "QV_MOVETA('A', 'S', 'SS')"}) {
    errors.clear();
    eval(code);
    EXPECT_EQ(error_codes(), std::vector<int>{rt::kErrArgument}) << code;
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0]->operation, "UPPER");
  }
  EXPECT_EQ(size_of(g::kElectrons), 1u);
}

}  // namespace
