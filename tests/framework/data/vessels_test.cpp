// Vessels and reactions: their constructors and modes, opening by name, the
// five cursor families and the console reports.
#include <string>
#include <vector>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/data/records.h"
#include "framework/data/slots.h"
#include "framework/data/vessels.h"
#include "platform/runtime/variables.h"
#include "tests/framework/data/data_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;
namespace mem = fw::mem;

struct VesselsTest : data_test::DataTest {
  // The names of a list of QV_SYSMEM.
  std::vector<std::string> names(int list_slot) {
    std::vector<std::string> out;
    for (const Value& v : mem_slot(list_slot).items()) out.push_back(v.text());
    return out;
  }
  double cursor(int cursor_slot) { return mem_slot(cursor_slot).number(); }

  // Vessels and their atoms, defined through the shared constructor's vessel
  // mode: QV_FLAG below 4, QV_FLAG2 1.
  void define_vessels() {
    eval("QV_FLAG := 1, QV_FLAG2 := 1");
    eval("QV_NEWVESSEL('TANK')");
    vessel_atom(1, Value("A1"));
    eval("QV_NEWVESSEL('TANK2')");
    vessel_atom(2, Value("B1"));
    vessel_atom(2, Value("B2"));
    eval("QV_NEWVESSEL('Pool ')");
    vessel_atom(3, Value(" P1 "));
  }
};

TEST_F(VesselsTest, OpeningFindsTheLastVesselOfTheServerWhoseNameBeginsWithTheName) {
  define_vessels();
  // another server's vessels share the table and are never opened
  eval("QV_NEWSERVER('Server2', 'Slave', '001'), QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWVESSEL('TANK3')");
  vessel_atom(1, Value("OTHER"));
  eval("QV_NEWVESSEL('ELSEWHERE')");
  vessel_atom(2, Value("OTHER2"));
  fw::set_current_server(Value(1));

  struct Case {
    const char* name;
    std::vector<std::string> atoms;
  };
  const Case cases[] = {
      {"TANK", {"B1", "B2"}},      // TANK2 is the last stored name that begins with TANK
      {"  tank  ", {"B1", "B2"}},  // trimmed and case folded
      {"TANK2", {"B1", "B2"}},
      {"", {" P1 "}},      // the empty name: the server's last vessel; names as stored
      {"pool", {" P1 "}},  // the stored name is trimmed too
      {"POOLS", {}},       // no vessel begins with it
      {"ELSEWHERE", {}},   // another server's vessel
      {"TANK3", {}},
  };
  for (const Case& c : cases) {
    fw::QV_OVESSEL(Value(c.name));
    EXPECT_EQ(names(mem::kOpenVesselAtoms), c.atoms) << c.name;
    EXPECT_EQ(fw::QV_AACOUNT().number(), static_cast<double>(c.atoms.size())) << c.name;
  }
}

TEST_F(VesselsTest, OpenListIsASnapshotAndOpeningNothingEmptiesIt) {
  // with no vessel at all an open leaves the open list as it is
  eval("QV_OVESSEL('TANK')");
  EXPECT_EQ(fw::QV_AACOUNT().number(), 0);

  define_vessels();
  eval("QV_OVESSEL('TANK2')");
  EXPECT_EQ(cursor(mem::kVesselAtomCursor), 1);
  vessel_atom(2, Value("B3"));  // defined after the open: not in the list
  EXPECT_EQ(fw::QV_AACOUNT().number(), 2);
  eval("QV_OVESSEL('TANK2')");
  EXPECT_EQ(fw::QV_AACOUNT().number(), 3);

  // a name that matches nothing: empty list; the cursor is not reset
  eval("QV_GTLAA(), QV_OVESSEL('NOSUCH')");
  EXPECT_EQ(fw::QV_AACOUNT().number(), 0);
  EXPECT_EQ(cursor(mem::kVesselAtomCursor), 3);
  eval("QV_OVESSEL('TANK2'), QV_CVESSEL()");
  EXPECT_EQ(fw::QV_AACOUNT().number(), 0);
  EXPECT_EQ(cursor(mem::kVesselAtomCursor), 0);
}

TEST_F(VesselsTest, AtomsAddedBeforeTheServersFirstVesselAreNeverListed) {
  vessel_atom(0, Value("EARLY"));
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWVESSEL('V')");
  eval("QV_OVESSEL('V')");
  EXPECT_EQ(fw::QV_AACOUNT().number(), 0);
  // a vessel with no atoms opens an empty list too
  eval("QV_NEWVESSEL('W'), QV_OVESSEL('W')");
  EXPECT_EQ(fw::QV_AACOUNT().number(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VesselsTest, SelectingTheVesselAtomUnderTheCursor) {
  define_vessels();
  eval("QV_OVESSEL('POOL'), QV_SAA()");
  EXPECT_TRUE(same(mem_slot(mem::kSelectedAtom), Value("P1")));  // trimmed
}

// Every cursor family over one list of three names: the same moves, the same
// stops at either end.
struct Family {
  const char* open;  // opens the list of three
  const char* count;
  const char* name;
  const char* first;
  const char* last;
  const char* next;
  const char* previous;
  int cursor_slot;
  std::vector<std::string> names;
};

TEST_F(VesselsTest, CursorFamiliesMoveAndStopAlike) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWVESSEL('V')");
  for (const char* a : {"V1", "V2", "V3"}) vessel_atom(1, Value(a));
  eval("QV_NEWREACTION('R')");
  for (int type = 1; type <= 4; ++type)
    for (int i = 1; i <= 3; ++i)
      fw::QV_NEWRITEM(Value("T" + std::to_string(type) + "_" + std::to_string(i)), Value(type));

  // one family a row
  // clang-format off
  const Family families[] = {
      {"QV_OVESSEL('V')", "QV_AACOUNT()", "QV_ANAME()", "QV_GTFAA()", "QV_GTLAA()", "QV_GTNAA()", "QV_GTPAA()",
       mem::kVesselAtomCursor, {"V1", "V2", "V3"}},
      {"QV_AR('R')", "QV_GRVC()", "QV_GRVN()", "QV_RGTFV()", "QV_RGTLV()", "QV_RGTNV()", "QV_RGTPV()",
       mem::kItemsCursorType1, {"T1_1", "T1_2", "T1_3"}},
      {"QV_AR('R')", "QV_GRAC()", "QV_GRAN()", "QV_RGTFA()", "QV_RGTLA()", "QV_RGTNA()", "QV_RGTPA()",
       mem::kItemsCursorType2, {"T2_1", "T2_2", "T2_3"}},
      {"QV_AR('R')", "QV_GRSC()", "QV_GRSN()", "QV_RGTFS()", "QV_RGTLS()", "QV_RGTNS()", "QV_RGTPS()",
       mem::kItemsCursorType3, {"T3_1", "T3_2", "T3_3"}},
      {"QV_AR('R')", "QV_GRSSC()", "QV_GRSSN()", "QV_RGTFSS()", "QV_RGTLSS()", "QV_RGTNSS()", "QV_RGTPSS()",
       mem::kItemsCursorType4, {"T4_1", "T4_2", "T4_3"}},
  };
  // clang-format on
  // a move (or none) and the cursor it leaves
  struct Step {
    const char* Family::*move;
    double cursor;
  };
  const Step steps[] = {
      {nullptr, 1},           {&Family::next, 2},     {&Family::next, 3}, {&Family::next, 3},  {&Family::previous, 2},
      {&Family::previous, 1}, {&Family::previous, 1}, {&Family::last, 3}, {&Family::first, 1},
  };
  for (const Family& f : families) {
    eval(f.open);
    EXPECT_EQ(eval(f.count).number(), 3) << f.count;
    for (const Step& s : steps) {
      if (s.move) eval(f.*s.move);
      ASSERT_EQ(cursor(f.cursor_slot), s.cursor) << (s.move ? f.*s.move : f.open);
      EXPECT_TRUE(same(eval(f.name), Value(f.names[static_cast<size_t>(s.cursor) - 1]))) << f.name;
    }
  }
  // closed lists: counts 0, the moves stay at 0 (the next-move stops on the
  // count, 0), the first- and last-moves give 0
  eval("QV_CVESSEL(), QV_UNAR()");
  for (const Family& f : families) {
    EXPECT_EQ(eval(f.count).number(), 0) << f.count;
    for (const char* Family::*move : {&Family::next, &Family::previous, &Family::first, &Family::last}) {
      eval(f.*move);
      EXPECT_EQ(cursor(f.cursor_slot), 0) << f.*move;
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(VesselsTest, NameReadsOnAnEmptyListFailWithTheBoundError) {
  for (const char* read : {"QV_ANAME()", "QV_GRVN()", "QV_GRAN()", "QV_GRSN()", "QV_GRSSN()", "QV_SAA()"}) {
    errors.clear();
    eval(read);
    EXPECT_EQ(error_codes(), std::vector<int>{rt::kErrBound}) << read;
  }
}

TEST_F(VesselsTest, ReactionOpensItsItemsByTypeInDefinitionOrder) {
  eval("QV_NEWREACTION('MIX')");
  eval("QV_NEWRITEM('S1', 3), QV_NEWRITEM('A1', 2), QV_NEWRITEM('V1', 1), QV_NEWRITEM('A2', 2)");
  eval("QV_NEWRITEM('FIVE', 5)");  // stored, never listed
  eval("QV_NEWREACTION('OTHER'), QV_NEWRITEM('X', 4)");
  EXPECT_EQ(size_of(g::kReactionItems), 6u);
  EXPECT_TRUE(same(record_slot(g::kReactionItems, 5, fw::reaction_item::kType), Value(5)));

  eval("QV_AR(' mix ')");
  EXPECT_EQ(names(mem::kOpenItemsType1), std::vector<std::string>{"V1"});
  EXPECT_EQ(names(mem::kOpenItemsType2), (std::vector<std::string>{"A1", "A2"}));
  EXPECT_EQ(names(mem::kOpenItemsType3), std::vector<std::string>{"S1"});
  EXPECT_EQ(names(mem::kOpenItemsType4), std::vector<std::string>{});
  for (int c : {mem::kItemsCursorType1, mem::kItemsCursorType2, mem::kItemsCursorType3}) EXPECT_EQ(cursor(c), 1) << c;
  EXPECT_EQ(cursor(mem::kItemsCursorType4), 0);

  // the last reaction whose name begins with the name: OTHER for ""
  eval("QV_AR('')");
  EXPECT_EQ(eval("QV_GRSSC()").number(), 1);
  EXPECT_EQ(eval("QV_GRVC() + QV_GRAC() + QV_GRSC()").number(), 0);
  eval("QV_AR('MIX'), QV_UNAR()");
  for (int c = mem::kItemsCursorType1; c <= mem::kItemsCursorType4; ++c) EXPECT_EQ(cursor(c), 0) << c;
}

TEST_F(VesselsTest, ReactionIdsAndVesselIdsRunPerServer) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWVESSEL('V1'), QV_NEWVESSEL('V2'), QV_NEWREACTION('R1')");
  eval("QV_NEWSERVER('Server2', 'Slave', '001'), QV_NEWVESSEL('W1'), QV_NEWREACTION('Q1'), QV_NEWRITEM('I', 2)");
  EXPECT_TRUE(same(global(g::kVessels), Value::array({Value::array({Value(1), Value(1), Value("V1")}),
                                                      Value::array({Value(1), Value(2), Value("V2")}),
                                                      Value::array({Value(2), Value(1), Value("W1")})})));
  EXPECT_TRUE(same(global(g::kReactions), Value::array({Value::array({Value(1), Value(1), Value("R1")}),
                                                        Value::array({Value(2), Value(1), Value("Q1")})})));
  EXPECT_TRUE(
      same(global(g::kReactionItems), Value::array({Value::array({Value(2), Value(1), Value(2), Value("I")})})));
  EXPECT_EQ(eval("QV_VC()").number(), 1);
  EXPECT_EQ(eval("QV_RC()").number(), 1);
}

// QV_NEWVESSEL's modes by QV_FLAG and QV_FLAG2; QV_FLAG3 is not consulted.
TEST_F(VesselsTest, NewVesselModes) {
  struct Case {
    int flag, flag2, flag3;
    size_t vessels, items;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0}, {1, 1, 0, 1, 0}, {2, 1, 0, 1, 0}, {3, 1, 3, 1, 0}, {0, 1, 4, 1, 0}, {4, 1, 0, 0, 0},
      {9, 1, 2, 0, 0}, {1, 2, 0, 0, 1}, {3, 2, 2, 0, 1}, {4, 2, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    fw::QV_ON();
    eval("QV_NEWSERVER('S', 'Slave', '000'), QV_NEWREACTION('R')");
    eval("QV_FLAG := " + std::to_string(c.flag) + ", QV_FLAG2 := " + std::to_string(c.flag2) +
         ", QV_FLAG3 := " + std::to_string(c.flag3));
    eval("QV_NEWVESSEL('V')");
    std::string label = std::to_string(c.flag) + "/" + std::to_string(c.flag2) + "/" + std::to_string(c.flag3);
    EXPECT_EQ(size_of(g::kVessels), c.vessels) << label;
    EXPECT_EQ(eval("QV_VC()").number(), static_cast<double>(c.vessels)) << label;
    ASSERT_EQ(size_of(g::kReactionItems), c.items) << label;
    if (c.items) {  // a vessel item of reaction 1
      EXPECT_TRUE(same(global(g::kReactionItems).items()[0],
                       Value::array({Value(1), Value(1), Value(fw::reaction_item::kVessel), Value("V")})))
          << label;
    }
  }
}

TEST_F(VesselsTest, ConsoleReportsWhileVisible) {
  eval("QV_FLAG := 1, QV_FLAG2 := 1");
  eval("QV_NEWVESSEL('TANK'), QV_NEWREACTION('MIX'), QV_NEWRITEM('ITEM', 3)");
  EXPECT_TRUE(console().events.empty());

  eval("QV_VISIBLE := .T.");
  struct Case {
    const char* code;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"QV_NEWVESSEL('Tank 2')",
       {" Creating New VESSEL...", "", "", " VESSEL NAME                : Tank 2",
        " VESSEL ID                  :          2"}},
      {"QV_NEWREACTION('Mix')",
       {" Creating New REACTION...", "", "", " REACTION NAME             : Mix",
        " REACTION ID               :          2"}},
      {"QV_NEWRITEM('Item', 4)",
       {" Adding Item to REACTION...", "", "", " ITEM TYPE           :          4", " ITEM NAME           : Item",
        " REACTION ID         :          2"}},
      // the vessel item mode reports as an item
      {"QV_FLAG2 := 2, QV_NEWVESSEL('V')",
       {" Adding Item to REACTION...", "", "", " ITEM TYPE           :          1", " ITEM NAME           : V",
        " REACTION ID         :          2"}},
      // opening, closing and moving report nothing
      {"QV_OVESSEL('TANK'), QV_GTNAA(), QV_CVESSEL(), QV_AR('MIX'), QV_RGTNS(), QV_UNAR()", {}},
  };
  for (const Case& c : cases) {
    int waits = console().key_waits;
    eval(c.code);
    EXPECT_EQ(take_lines(), c.lines) << c.code;
    EXPECT_EQ(console().key_waits, waits + (c.lines.empty() ? 0 : 1)) << c.code;
    if (!c.lines.empty()) { EXPECT_EQ(console().color, "BG+/RB"); }
  }
}

}  // namespace
