// The shared constructors: what one call defines under each combination of
// the mode flags, the records the data modes make, QV_NEWVAR's argument
// count and the console reports.
#include <map>
#include <string>
#include <vector>

#include "framework/constructors/constructors.h"
#include "framework/core/slots.h"
#include "framework/data/slots.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "tests/framework/data/data_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;

struct Constructors : data_test::DataTest {};

// Every table a constructor can add to.
const std::vector<std::string_view> kTables = {g::kAtoms,         g::kShells,   g::kSubshells, g::kElectrons,
                                               g::kVesselAtoms,   g::kVessels,  g::kReactionItems,
                                               g::kCircuits,      g::kBranches, g::kResistances};

TEST_F(Constructors, TheModeFlagsDecideWhatOneCallDefines) {
  struct Case {
    double flag, flag2, flag3;
    const char* call;
    std::map<std::string_view, size_t> grows;  // every other table stays empty
  } cases[] = {
      // all flags 0, as QV_ON leaves them: nothing
      {0, 0, 0, "QV_NEWATOM('A')", {}},
      {0, 0, 0, "QV_NEWSHELL('S')", {}},
      {0, 0, 0, "QV_NEWSUBSHELL('SS')", {}},
      {0, 0, 0, "QV_NEWVAR('E', 1, 5)", {}},
      {0, 0, 0, "QV_NEWVESSEL('V')", {}},
      {0, 0, 0, "QV_NEWCIRCUIT('C')", {}},
      // data: QV_FLAG 1, QV_FLAG2 1
      {1, 1, 0, "QV_NEWATOM('A')", {{g::kAtoms, 1}}},
      {1, 1, 0, "QV_NEWSHELL('S')", {{g::kShells, 1}}},
      {1, 1, 0, "QV_NEWSUBSHELL('SS')", {{g::kSubshells, 1}}},
      {1, 1, 0, "QV_NEWVAR('E', 1, 5)", {{g::kElectrons, 1}}},
      // vessel: QV_FLAG 2, QV_FLAG2 1; only the atom acts
      {2, 1, 0, "QV_NEWATOM('A')", {{g::kVesselAtoms, 1}}},
      {2, 1, 0, "QV_NEWSHELL('S')", {}},
      {2, 1, 0, "QV_NEWSUBSHELL('SS')", {}},
      {2, 1, 0, "QV_NEWVAR('E', 1, 5)", {}},
      // a vessel: QV_FLAG below 4, QV_FLAG2 1
      {1, 1, 0, "QV_NEWVESSEL('V')", {{g::kVessels, 1}}},
      {3, 1, 0, "QV_NEWVESSEL('V')", {{g::kVessels, 1}}},
      {4, 1, 0, "QV_NEWVESSEL('V')", {}},
      // reaction: QV_FLAG2 2; the shell also defines a shell under QV_FLAG 1
      {1, 2, 0, "QV_NEWATOM('A')", {{g::kReactionItems, 1}}},
      {1, 2, 0, "QV_NEWSHELL('S')", {{g::kShells, 1}, {g::kReactionItems, 1}}},
      {1, 2, 0, "QV_NEWSUBSHELL('SS')", {{g::kSubshells, 1}}},
      {1, 2, 0, "QV_NEWVAR('E', 1, 5)", {{g::kElectrons, 1}}},
      {1, 2, 0, "QV_NEWVESSEL('V')", {{g::kReactionItems, 1}}},
      {3, 2, 0, "QV_NEWATOM('A')", {{g::kReactionItems, 1}}},
      {3, 2, 0, "QV_NEWSHELL('S')", {{g::kReactionItems, 1}}},
      {3, 2, 0, "QV_NEWVESSEL('V')", {{g::kReactionItems, 1}}},
      // QV_FLAG 3 with QV_FLAG2 1: nothing
      {3, 1, 0, "QV_NEWATOM('A')", {}},
      {3, 1, 0, "QV_NEWSHELL('S')", {}},
      // QV_FLAG2 3: neither data atoms nor items, but QV_FLAG 1 still makes
      // shells, subshells and electrons (they do not consult QV_FLAG2)
      {1, 3, 0, "QV_NEWATOM('A')", {}},
      {1, 3, 0, "QV_NEWSHELL('S')", {{g::kShells, 1}}},
      {1, 3, 0, "QV_NEWSUBSHELL('SS')", {{g::kSubshells, 1}}},
      {1, 3, 0, "QV_NEWVAR('E', 1, 5)", {{g::kElectrons, 1}}},
      // QV_FLAG 4 or more: no data constructor acts
      {4, 1, 0, "QV_NEWATOM('A')", {}},
      {4, 2, 0, "QV_NEWATOM('A')", {}},
      {4, 2, 0, "QV_NEWSHELL('S')", {}},
      {5, 2, 0, "QV_NEWVESSEL('V')", {}},
      // code mode (QV_FLAG3 2) makes no data record, and data mode does not
      // depend on QV_FLAG3
      {4, 3, 2, "QV_NEWATOM('A')", {}},
      {4, 3, 2, "QV_NEWVAR('E', 1, 5)", {}},
      {1, 1, 2, "QV_NEWATOM('A')", {{g::kAtoms, 1}}},
      {1, 1, 4, "QV_NEWSHELL('S')", {{g::kShells, 1}}},
      {0, 0, 2, "QV_NEWCIRCUIT('C')", {{g::kCircuits, 1}}},
      {0, 0, 2, "QV_NEWBRANCH('B')", {{g::kBranches, 1}}},
      {0, 0, 2, "QV_NRESIS('R')", {{g::kResistances, 1}}},
      // veto and connection modes create no code records
      {1, 1, 3, "QV_NEWCIRCUIT('C')", {}},
      {1, 1, 3, "QV_NRESIS('R')", {}},
      {1, 1, 4, "QV_NEWBRANCH('B')", {}},
  };
  for (const Case& k : cases) {
    eval("QV_ON(), QV_NEWSERVER('Server1', 'Slave', '000')");
    rt::var_set(g::kFlag, Value(k.flag));
    rt::var_set(g::kFlag2, Value(k.flag2));
    rt::var_set(g::kFlag3, Value(k.flag3));
    eval(k.call);
    std::string where = std::string(k.call) + " under " + std::to_string(k.flag) + ", " + std::to_string(k.flag2) +
                        ", " + std::to_string(k.flag3);
    for (std::string_view t : kTables) {
      size_t want = k.grows.count(t) ? k.grows.at(t) : 0;
      EXPECT_EQ(size_of(t), want) << t << ": " << where;
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(Constructors, RecordsTakeTheirParentsFromTheServersCounters) {
  // atom DATA, shell K, subshells S and P, electron MYCON, subshell D:
  // MYCON belongs to P, and D stays empty
  eval("QV_FLAG := 1, QV_FLAG2 := 1");
  eval("QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWSUBSHELL('P')");
  eval("QV_NEWVAR('MYCON', 1, 42), QV_NEWSUBSHELL('D'), QV_NEWATOM(' Data ')");
  EXPECT_TRUE(same(global(g::kAtoms), Value::array({Value::array({1, 1, "DATA"}), Value::array({1, 2, " Data "})})));
  EXPECT_TRUE(same(global(g::kShells), Value::array({Value::array({1, 1, 1, "K"})})));
  EXPECT_TRUE(same(global(g::kSubshells), Value::array({Value::array({1, 1, 1, 1, "S"}),
                                                        Value::array({1, 1, 1, 2, "P"}),
                                                        Value::array({1, 1, 1, 3, "D"})})));
  EXPECT_TRUE(same(global(g::kElectrons), Value::array({Value::array({1, 1, 1, 2, 1, 1, "MYCON", 42})})));
  EXPECT_TRUE(same(eval("{QV_AC(), QV_SC(), QV_SSC(), QV_EC()}"), Value::array({2, 1, 3, 1})));

  // another server numbers its own records from 1 and keeps its own place;
  // a shell before any atom of its server belongs to atom 0
  eval("QV_NEWSERVER('Server2', 'Slave', '001'), QV_NEWSHELL('LOOSE'), QV_NEWATOM('DATA'), QV_NEWSHELL('K')");
  EXPECT_TRUE(same(eval("QV_SHELLS[2]"), Value::array({2, 0, 1, "LOOSE"})));
  EXPECT_TRUE(same(eval("QV_SHELLS[3]"), Value::array({2, 1, 2, "K"})));
  EXPECT_TRUE(same(eval("QV_ATOMS[3]"), Value::array({2, 1, "DATA"})));
  // back on the first server the sequence goes on where it stopped
  eval("QV_AS := 1, QV_NEWVAR('AFTER', 1, 'x')");
  EXPECT_TRUE(same(eval("QV_VARS[2]"), Value::array({1, 2, 1, 3, 2, 1, "AFTER", "x"})));
  // two electrons of one name are both kept, in definition order
  eval("QV_NEWVAR('AFTER', 1, 'y')");
  EXPECT_EQ(electron_names(), (std::vector<std::string>{"MYCON", "AFTER", "AFTER"}));
}

TEST_F(Constructors, VesselAtomsAndReactionItemsJoinTheServersLastVesselAndReaction) {
  // before any vessel: vessel id 0, and no counter moves
  eval("QV_FLAG := 2, QV_FLAG2 := 1, QV_NEWATOM('EARLY')");
  eval("QV_SERVERS[1, 8] := 3, QV_SERVERS[1, 9] := 7");
  eval("QV_NEWATOM('TANKATOM'), QV_FLAG2 := 2, QV_NEWATOM('ITEMATOM'), QV_NEWSHELL('ITEMSHELL')");
  eval("QV_NEWVESSEL('ITEMVESSEL'), QV_NEWRITEM('SUB', 4), QV_NEWRITEM('ODD', 5)");
  EXPECT_TRUE(same(global(g::kVesselAtoms),
                   Value::array({Value::array({1, 0, "EARLY"}), Value::array({1, 3, "TANKATOM"})})));
  EXPECT_TRUE(same(global(g::kReactionItems),
                   Value::array({Value::array({1, 7, 2, "ITEMATOM"}), Value::array({1, 7, 3, "ITEMSHELL"}),
                                 Value::array({1, 7, 1, "ITEMVESSEL"}), Value::array({1, 7, 4, "SUB"}),
                                 Value::array({1, 7, 5, "ODD"})})));
  EXPECT_TRUE(same(eval("{QV_AC(), QV_VC(), QV_RC()}"), Value::array({0, 3, 7})));
}

TEST_F(Constructors, NewVarCountsThePassedArguments) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('A'), QV_NEWSHELL('S'), QV_NEWSUBSHELL('SS')");
  struct Case {
    const char* call;
    Value type, value;
  } cases[] = {
      {"QV_NEWVAR('X', 1)", Value(1), Value("NULL")},
      {"QV_NEWVAR('X', 1, 'v')", Value(1), Value("v")},
      {"QV_NEWVAR('X', 2, NIL)", Value(2), Value()},
      {"QV_NEWVAR('X', 3, '')", Value(3), Value("")},
      {"QV_NEWVAR('X', 1, {1, 2})", Value(1), Value::array({1, 2})},
      {"QV_NEWVAR('X')", Value(), Value()},
  };
  for (const Case& k : cases) {
    eval(k.call);
    size_t n = size_of(g::kElectrons);
    EXPECT_TRUE(same(record_slot(g::kElectrons, n, fw::electron::kType), k.type)) << k.call;
    EXPECT_TRUE(same(record_slot(g::kElectrons, n, fw::electron::kValue), k.value)) << k.call;
  }
  // the same from C++, through the argument list
  rt::Args two{Value("Y"), Value(1)};
  fw::QV_NEWVAR(two);
  EXPECT_TRUE(same(record_slot(g::kElectrons, size_of(g::kElectrons), fw::electron::kValue), Value("NULL")));
  rt::Args three{Value("Y"), Value(1), Value()};
  fw::QV_NEWVAR(three);
  EXPECT_TRUE(same(record_slot(g::kElectrons, size_of(g::kElectrons), fw::electron::kValue), Value()));
  // a list value is held, not copied
  eval("L := {1}, QV_NEWVAR('L', 1, L), AADD(L, 2)");
  EXPECT_TRUE(same(record_slot(g::kElectrons, size_of(g::kElectrons), fw::electron::kValue), Value::array({1, 2})));
}

TEST_F(Constructors, ReportsWordForWordWhileVisible) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_VISIBLE := .T.");
  struct Case {
    const char* call;
    std::vector<std::string> lines;
  } cases[] = {
      {"QV_NEWATOM('DATA')",
       {" Creating New ATOM...", "", "", " ATOM NAME                : DATA", " ATOM ID                  :          1"}},
      {"QV_NEWSHELL('K')",
       {" Creating New SHELL...", "", "", " ATOM ID                :          1", " SHELL ID               :          1",
        " SHELL NAME             : K"}},
      {"QV_NEWSUBSHELL('S')",
       {" Creating New SUBSHELL...", "", "", " ATOM ID                :          1",
        " SHELL ID               :          1", " SUBSHELL ID            :          1",
        " SUBSHELL NAME          : S"}},
      {"QV_NEWVAR('V', 1, 0)",
       {" Creating New ELECTRON(VARIABLE)...", "", "", " ATOM ID                :          1",
        " SHELL ID               :          1", " SUBSHELL ID            :          1",
        " ELECTRON ID            :          1", " ELECTRON TYPE          :          1",
        " ELECTRON NAME          : V"}},
      {"QV_NEWVAR('B', 2, 0)",
       {" Creating New ELECTRON(DATABLOCK)...", "", "", " ATOM ID                :          1",
        " SHELL ID               :          1", " SUBSHELL ID            :          1",
        " ELECTRON ID            :          2", " ELECTRON TYPE          :          2",
        " ELECTRON NAME          : B"}},
      {"QV_NEWVAR('R', 3, 0)",
       {" Creating New ELECTRON(REFRENCE)...", "", "", " ATOM ID                :          1",
        " SHELL ID               :          1", " SUBSHELL ID            :          1",
        " ELECTRON ID            :          3", " ELECTRON TYPE          :          3",
        " ELECTRON NAME          : R"}},
      // any other type: no heading line
      {"QV_NEWVAR('Q', 7, 0)",
       {"", "", " ATOM ID                :          1", " SHELL ID               :          1",
        " SUBSHELL ID            :          1", " ELECTRON ID            :          4",
        " ELECTRON TYPE          :          7", " ELECTRON NAME          : Q"}},
      {"(QV_FLAG := 2, QV_NEWATOM('TANKATOM'))",
       {" Adding New ATOM TO VESSEL...", "", "", " ATOM NAME                  : TANKATOM",
        " VESSEL ID                  :          0"}},
      {"QV_NEWRITEM('SUB', 4)",
       {" Adding Item to REACTION...", "", "", " ITEM TYPE           :          4", " ITEM NAME           : SUB",
        " REACTION ID         :          0"}},
      {"(QV_FLAG := 1, QV_FLAG2 := 2, QV_NEWATOM(' Atom '))",
       {" Adding Item to REACTION...", "", "", " ITEM TYPE           :          2",
        " ITEM NAME           :  Atom ", " REACTION ID         :          0"}},
  };
  for (const Case& k : cases) {
    console().lines.clear();
    console().events.clear();
    int waits = console().key_waits;
    eval(k.call);
    EXPECT_EQ(console_lines(), k.lines) << k.call;
    EXPECT_EQ(console().key_waits, waits + 1) << k.call;
    using E = con::CapturingConsole::Event;
    ASSERT_GE(console().events.size(), 4u) << k.call;
    EXPECT_EQ(std::vector<E>(console().events.begin(), console().events.begin() + 4),
              (std::vector<E>{E::Color, E::Clear, E::Pos, E::EndForm}))
        << k.call;
    EXPECT_EQ(console().color, "BG+/RB");
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(Constructors, NothingIsWrittenWhileNotVisibleAndABadNameFailsOnlyInTheReport) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1");
  eval("QV_NEWATOM(5), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S'), QV_NEWVAR(7, 'one', 0), QV_NEWRITEM(1, 2)");
  EXPECT_TRUE(console().events.empty());
  EXPECT_TRUE(errors.empty());
  // stored as passed all the same
  EXPECT_TRUE(same(record_slot(g::kAtoms, 1, fw::atom::kName), Value(5)));
  EXPECT_TRUE(same(record_slot(g::kElectrons, 1, fw::electron::kType), Value("one")));

  // while visible the report needs a text name and a numeric type
  eval("QV_VISIBLE := .T.");
  eval("QV_NEWATOM(5)");
  eval("QV_NEWVAR('X', 'one', 0)");
  eval("QV_NEWVAR('X')");
  EXPECT_EQ(error_codes(), (std::vector<int>{rt::kErrArgument, rt::kErrArgument, rt::kErrArgument}));
  EXPECT_EQ(errors.at(0)->operation, "+");
  EXPECT_EQ(errors.at(1)->operation, "STR");
  EXPECT_EQ(size_of(g::kAtoms), 2u);
}

}  // namespace
