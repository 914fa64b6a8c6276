// Virtual data files: declarations and opening by name, the field list, the
// records and their cursor, loading into and storing from the field globals,
// searching, the work values and the console reports.
#include <string>
#include <vector>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/data_files.h"
#include "framework/data/slots.h"
#include "platform/runtime/variables.h"
#include "tests/framework/data/data_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace g = fw::global;
namespace mem = fw::mem;
namespace el = fw::electron;

struct DataFilesTest : data_test::DataTest {
  std::vector<std::string> field_names() {
    std::vector<std::string> out;
    for (const Value& f : mem_slot(mem::kDataFileFields).items()) out.push_back(f.items()[0].text());
    return out;
  }
  // A details subshell of fields and a data subshell with records of the
  // values given, one data block per record:
  //   PEOPLE / DEF / FIELDS   NAME_C_20, AGE_N_3
  //   PEOPLE / DEF / ROWS     the records
  void define_people(const std::vector<std::pair<const char*, int>>& rows) {
    atom(Value("PEOPLE")), shell(Value("DEF")), subshell(Value("FIELDS"));
    electron(1, Value("NAME_C_20"));
    electron(2, Value("AGE_N_3"));  // a data block in the details subshell is no field
    electron(1, Value("AGE_N_3"));
    subshell(Value("ROWS"));
    for (const auto& [name, age] : rows) electron(2, Value("DATA_BLOCK"), Value::array({Value(name), Value(age)}));
    eval("QV_NVDF('people', 'PEOPLE', 'DEF', 'FIELDS', 'PEOPLE', 'DEF', 'ROWS')");
  }
};

// File names are case-sensitive, untrimmed and begin-with; the last
// declaration wins. The subshells' names are found regardless of case.
TEST_F(DataFilesTest, OpeningFindsTheLastDeclarationWhoseNameBeginsWithTheName) {
  atom(Value("STORE")), shell(Value("SH"));
  subshell(Value("F1")), electron(1, Value("ONE_C_1"));
  subshell(Value("F2")), electron(1, Value("TWO_C_1"));
  subshell(Value("F3")), electron(1, Value("THREE_C_1"));
  subshell(Value("D"));
  electron(2, Value("DATA_BLOCK"), Value::array({Value("")}));
  eval("QV_NVDF('Orders', 'store', 'sh', 'f1', 'STORE', 'SH', 'D')");
  eval("QV_NVDF('Orders', 'Store', 'Sh', 'F2', 'store', 'sh', 'd')");  // the same name again
  eval("QV_NVDF('OrdersOld', 'STORE', 'SH', 'F3', 'STORE', 'SH', 'D')");
  eval("QV_NVDF('ORDERS', 'STORE', 'SH', 'F1', 'STORE', 'SH', 'D')");
  eval("QV_NVDF(' Items', 'STORE', 'SH', 'F3', 'STORE', 'SH', 'D')");

  struct Case {
    const char* name;
    std::vector<std::string> fields;  // none: no declaration matches
    double count;
  };
  const Case cases[] = {
      {"OrdersOld", {"THREE"}, 1},
      {"Orders", {"THREE"}, 1},  // OrdersOld was declared after both Orders
      {"Order", {"THREE"}, 1},
      {"ORDERS", {"ONE"}, 1},  // capitals: a file of its own
      {"orders", {}, 0},       // small letters find no file declared in capitals
      {"Items", {}, 0},        // untrimmed: " Items" does not begin with "Items"
      {" Items", {"THREE"}, 1},
  };
  for (const Case& c : cases) {
    eval("QV_CVDF()");
    eval("QV_OVDF('" + std::string(c.name) + "')");
    EXPECT_EQ(field_names(), c.fields) << c.name;
    EXPECT_EQ(eval("QV_GRC()").number(), c.count) << c.name;
    EXPECT_TRUE(same(eval("QV_GAVDFNAME()"), Value(c.name))) << c.name;  // as passed, not as declared
  }
  // the declaration itself: stored exactly as passed
  EXPECT_TRUE(
      same(global(g::kDataFiles).items()[4], Value::array({Value(" Items"), Value("STORE"), Value("SH"), Value("F3"),
                                                           Value("STORE"), Value("SH"), Value("D")})));
  EXPECT_TRUE(errors.empty());
}

// The subshells of a data file are found among every server's records, the
// record's name beginning with the declared name, case folded, untrimmed.
TEST_F(DataFilesTest, DataFileSubshellsAreFoundByTheirOwnRule) {
  atom(Value("ABC")), shell(Value("S")), subshell(Value("D")), electron(2, Value("DATA_BLOCK"));
  atom(Value("AB")), shell(Value("S")), subshell(Value("D"));
  eval("QV_NEWSERVER('Server2', 'Slave', '001')");
  // ids of server 2 that no subshell of server 1 carries
  for (const char* filler : {"F1", "F2"}) atom(Value(filler)), shell(Value(filler)), subshell(Value(filler));
  atom(Value("XYZ  ")), shell(Value("S")), subshell(Value("D"));
  electron(2, Value("DATA_BLOCK")), electron(2, Value("DATA_BLOCK"));
  struct Case {
    const char* atom;
    double count;  // records of the data subshell found
  };
  const Case cases[] = {
      {"ab", 1},                  // the first atom beginning with AB: ABC
      {"AB", 1},    {"XYZ", 2},   // another server's atom; its trailing blanks are no obstacle
      {"XYZ  ", 2}, {" XYZ", 0},  // untrimmed
      {"Q", 0},
  };
  for (const Case& c : cases) {
    fw::QV_NVDF(Value("F"), Value(c.atom), Value("S"), Value("D"), Value(c.atom), Value("s"), Value("d"));
    eval("QV_CVDF(), QV_OVDF('F')");
    EXPECT_EQ(eval("QV_GRC()").number(), c.count) << c.atom;
  }
}

TEST_F(DataFilesTest, FieldNamesSplitAtTheFirstTwoUnderscores) {
  struct Case {
    const char* name;
    const char *field, *type, *length;
  };
  const Case cases[] = {
      {"NAME_C_20", "NAME", "C", "20"}, {"A_B_C_D", "A", "B", "C_D"}, {"X__", "X", "", ""},   {"X___", "X", "", "_"},
      {"AMOUNT_N", "AMOUNT", "N", ""},  {"PLAIN", "PLAIN", "", ""},   {"_C_5", "", "C", "5"}, {"", "", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(same(fw::split_field(Value(c.name)), Value::array({Value(c.field), Value(c.type), Value(c.length)})))
        << c.name;
}

TEST_F(DataFilesTest, NewRecordsStartWithOneValuePerFieldByType) {
  atom(Value("A")), shell(Value("S")), subshell(Value("DEF"));
  for (const char* f : {"NAME_C_10", "SUM_N_5", "NOTE_char_1", "QTY_n_2", "WHEN_D_8", "BARE"}) electron(1, Value(f));
  subshell(Value("ROWS"));
  eval("QV_NVDF('F', 'A', 'S', 'DEF', 'A', 'S', 'ROWS'), QV_OVDF('F')");
  EXPECT_EQ(eval("QV_GRC()").number(), 0);
  eval("QV_ADDNR()");
  EXPECT_EQ(eval("QV_GRC()").number(), 1);
  EXPECT_EQ(eval("QV_GRN()").number(), 1);
  ASSERT_EQ(size_of(g::kElectrons), 7u);
  EXPECT_TRUE(same(global(g::kElectrons).items()[6],
                   Value::array({Value(1), Value(1), Value(1), Value(2), Value(7), Value(2), Value("DATA_BLOCK"),
                                 Value::array({Value(""), Value(0), Value(""), Value(0), Value(), Value()})})));
  EXPECT_EQ(eval("QV_EC()").number(), 7);
}

TEST_F(DataFilesTest, DeletingARecordMovesTheCursorToTheOneBefore) {
  define_people({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
  eval("QV_OVDF('people')");
  EXPECT_EQ(eval("QV_GRC()").number(), 5);
  eval("QV_DELTR()");  // cursor 0: nothing
  EXPECT_EQ(eval("QV_GRC()").number(), 5);
  eval("QV_GOTOFR(), QV_GOTONR(), QV_GOTONR(), QV_DELTR()");
  EXPECT_EQ(eval("QV_GRN()").number(), 2);
  EXPECT_EQ(eval("QV_GRC()").number(), 4);
  eval("QV_GOTONR(), QV_LR()");
  EXPECT_TRUE(same(global("NAME"), Value("d")));  // the old record 4 is record 3
  eval("QV_GOTOFR(), QV_DELTR()");
  EXPECT_EQ(eval("QV_GRN()").number(), 0);  // no current record though records remain
  EXPECT_EQ(eval("QV_GRC()").number(), 3);
  std::vector<std::string> left;
  for (eval("QV_GOTOFR()");; eval("QV_GOTONR()")) {
    eval("QV_LR()");
    left.push_back(global("NAME").text());
    if (eval("QV_GRN()").number() == eval("QV_GRC()").number()) break;
  }
  EXPECT_EQ(left, (std::vector<std::string>{"b", "d", "e"}));
  EXPECT_EQ(size_of(g::kElectrons), 6u);  // 3 details electrons and 3 records
}

TEST_F(DataFilesTest, DeletingTheOnlyRecord) {
  define_people({});
  eval("QV_OVDF('people'), QV_ADDNR(), QV_DELTR()");
  EXPECT_EQ(eval("QV_GRC()").number(), 0);
  EXPECT_EQ(eval("QV_GRN()").number(), 0);
  EXPECT_EQ(size_of(g::kElectrons), 3u);
}

TEST_F(DataFilesTest, CursorMovesStopAtTheEnds) {
  struct Case {
    int records;
    const char* moves;
    double cursor;
  };
  const Case cases[] = {
      {3, "QV_GOTOFR()", 1},
      {3, "QV_GOTOLR()", 3},
      {3, "QV_GOTOLR(), QV_GOTONR()", 3},
      {3, "QV_GOTOFR(), QV_GOTOPR()", 1},
      {3, "QV_GOTOPR()", 0},
      {3, "QV_GOTONR()", 1},  // from 0 the next-move goes to 1
      {3, "QV_GOTOLR(), QV_GOTOPR(), QV_GOTOPR()", 1},
      {0, "QV_GOTOFR()", 0},
      {0, "QV_GOTONR()", 0},
      {0, "QV_GOTOPR()", 0},
      {0, "QV_GOTOLR()", 0},
  };
  for (const Case& c : cases) {
    fw::QV_ON();
    eval("QV_NEWSERVER('Server1', 'Slave', '000')");
    std::vector<std::pair<const char*, int>> rows(static_cast<size_t>(c.records), {"x", 0});
    define_people(rows);
    eval("QV_OVDF('people')");
    eval(c.moves);
    EXPECT_EQ(eval("QV_GRN()").number(), c.cursor) << c.records << ": " << c.moves;
  }
  // on an empty file the first-move leaves a cursor that is not 0 as it was
  fw::set_sysmem(mem::kRecordCursor, Value(2));
  eval("QV_GOTOFR()");
  EXPECT_EQ(eval("QV_GRN()").number(), 2);
}

TEST_F(DataFilesTest, LoadAndStoreTheCurrentRecordThroughTheFieldGlobals) {
  define_people({{"ann", 30}, {"bob", 40}});
  rt::public_define("AGE", Value("existing"));  // an existing global is assigned
  eval("QV_OVDF('people'), QV_LR()");           // cursor 0: nothing
  EXPECT_FALSE(rt::var_exists("NAME"));
  eval("QV_GOTOLR(), QV_LR()");
  EXPECT_TRUE(same(global("NAME"), Value("bob")));
  EXPECT_TRUE(same(global("AGE"), Value(40)));
  eval("NAME := 'robert', AGE := AGE + 1, QV_UR()");
  EXPECT_TRUE(same(electron_slot(5, el::kValue), Value::array({Value("robert"), Value(41)})));
  EXPECT_TRUE(same(electron_slot(5, el::kId), Value(5)));

  // a list value is shared by the record and the global
  Value shared = Value::array({Value(1)});
  rt::public_define("NAME", shared);
  eval("QV_UR()");
  EXPECT_EQ(electron_slot(5, el::kValue).items()[0].array_ref(), shared.array_ref());
  eval("QV_GOTOFR(), QV_LR(), QV_GOTOLR(), QV_LR()");
  EXPECT_EQ(global("NAME").array_ref(), shared.array_ref());
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataFilesTest, RecordsThatAreNoListOfValuesAndFieldsWithoutAName) {
  atom(Value("A")), shell(Value("S")), subshell(Value("DEF"));
  electron(1, Value("F1_C_1")), electron(1, Value("_C_1")), electron(1, Value("F3_C_1"));
  subshell(Value("ROWS"));
  electron(1, Value("VAR"), Value("not a list"));                                        // record 1
  electron(2, Value("DATA_BLOCK"), Value::array({Value("a")}));                          // record 2: one value of three
  electron(2, Value("DATA_BLOCK"), Value::array({Value("p"), Value("q"), Value("r")}));  // record 3
  eval("QV_NVDF('F', 'A', 'S', 'DEF', 'A', 'S', 'ROWS'), QV_OVDF('F')");
  EXPECT_EQ(eval("QV_GRC()").number(), 3);  // the variable electron counts as a record
  eval("F1 := 'f1', F3 := 'f3'");
  eval("QV_GOTOFR(), QV_LR(), QV_UR()");
  EXPECT_TRUE(same(electron_slot(4, el::kValue), Value("not a list")));
  eval("QV_GOTONR(), QV_LR()");
  EXPECT_TRUE(same(global("F1"), Value("a")));
  EXPECT_TRUE(same(global("F3"), Value("f3")));
  eval("F1 := 'A', QV_UR()");
  EXPECT_TRUE(same(electron_slot(5, el::kValue), Value::array({Value("A")})));
  eval("QV_GOTONR(), QV_LR()");  // the nameless field's value is skipped
  EXPECT_TRUE(same(global("F1"), Value("p")));
  EXPECT_TRUE(same(global("F3"), Value("r")));
  eval("F3 := 'R', QV_UR()");
  EXPECT_TRUE(same(electron_slot(6, el::kValue), Value::array({Value("p"), Value("q"), Value("R")})));
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataFilesTest, SearchStopsOnTheFirstMatchAndSearchOtherMeetsEveryMatchOnce) {
  define_people({{"ann", 30}, {"bob", 40}, {"cid", 30}, {"dan", 50}, {"eve", 30}});
  eval("QV_OVDF('people')");
  eval("QV_SEARABOUT('AGE = 30')");
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(true)));
  EXPECT_EQ(eval("QV_GRN()").number(), 1);
  EXPECT_TRUE(same(global("NAME"), Value("ann")));
  std::vector<double> found{1};
  for (eval("QV_SEAROTHER()"); eval("QV_TAR()").logical(); eval("QV_SEAROTHER()"))
    found.push_back(eval("QV_GRN()").number());
  EXPECT_EQ(found, (std::vector<double>{1, 3, 5}));
  // after the match on the last record: false, nothing evaluated, cursor stays
  eval("QV_SEARABOUT('PROBE(NAME) = \"eve\"')");
  EXPECT_EQ(eval("QV_GRN()").number(), 5);
  fw_test::probe_log().clear();
  eval("QV_SEAROTHER()");
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(false)));
  EXPECT_TRUE(fw_test::probe_log().empty());
  EXPECT_EQ(eval("QV_GRN()").number(), 5);

  // no match: false, on the last record with its values loaded
  eval("QV_SEARABOUT('AGE > 99')");
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(false)));
  EXPECT_EQ(eval("QV_GRN()").number(), 5);
  EXPECT_TRUE(same(global("NAME"), Value("eve")));
  // a condition that yields no value is no match
  eval("QV_SEARABOUT('NIL')");
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(false)));
  EXPECT_TRUE(same(mem_slot(mem::kSearchCondition), Value("NIL")));
  EXPECT_TRUE(errors.empty());
}

// The condition's code may change the store while the search runs: each
// record is still the one at its position at the time it is loaded.
TEST_F(DataFilesTest, SearchSeesWhatTheConditionChanges) {
  struct Case {
    const char* edit;                // run by the condition on its first record
    std::vector<std::string> names;  // the records the condition saw, in order
  };
  const Case cases[] = {
      {"", {"ann", "bob", "cid", "dan"}},
      // the first record's electron removed: bob becomes record 1, cid record 2
      {"ADEL(QV_VARS, 4), ASIZE(QV_VARS, LEN(QV_VARS) - 1)", {"ann", "cid", "dan", "dan"}},
      // an electron in front of the records removed: they keep their numbers
      {"ADEL(QV_VARS, 1), ASIZE(QV_VARS, LEN(QV_VARS) - 1)", {"ann", "bob", "cid", "dan"}},
      // the cursor put back on the first record every time
      {"QV_GOTOFR()", {"ann", "bob", "bob", "bob"}},
      // a record appended: the count grows, the new record is current
      {"QV_ADDNR()", {"ann", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    rt::clear_publics();
    fw::QV_ON();
    eval("QV_NEWSERVER('Server1', 'Slave', '000')");
    define_people({{"ann", 30}, {"bob", 40}, {"cid", 30}, {"dan", 50}});
    eval("QV_OVDF('people')");
    std::vector<std::string> seen;
    bool edited = false;
    std::string edit = c.edit;
    fw_test::define("SEEN", [&](rt::Args& a) {
      seen.push_back(a[1].is_text() ? a[1].text() : "?");
      if (!edited && !edit.empty()) {
        edited = true;
        eval(edit);
      }
      if (edit == "QV_GOTOFR()") eval(edit);
      return Value(false);
    });
    eval("QV_SEARABOUT('SEEN(NAME)')");
    EXPECT_EQ(seen, c.names) << c.edit;
    EXPECT_TRUE(same(eval("QV_TAR()"), Value(false)));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataFilesTest, SearchingAnEmptyFileEvaluatesNothing) {
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(0)));  // before the first search
  define_people({});
  eval("QV_OVDF('people'), QV_SEARABOUT('PROBE(1)')");
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(false)));
  eval("QV_SEAROTHER()");
  EXPECT_TRUE(fw_test::probe_log().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataFilesTest, SearchConditionsThatFail) {
  define_people({{"ann", 30}, {"bob", 40}});
  eval("QV_OVDF('people')");
  // before the first search the condition is the number 0: it fails once a
  // record is left to test
  eval("QV_SEAROTHER()");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0]->gencode, rt::kErrArgument);
  errors.clear();
  // a result of another kind than logical fails the comparison with true
  eval("QV_SEARABOUT('AGE')");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0]->gencode, rt::kErrArgument);
  errors.clear();
  eval("QV_SEARABOUT('AGE +')");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0]->gencode, rt::kErrSyntax);
}

TEST_F(DataFilesTest, StoringAFieldWithoutItsGlobalFailsInTheEvaluator) {
  define_people({{"ann", 30}});
  eval("QV_OVDF('people'), QV_GOTOFR()");
  eval("QV_UR()");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0]->gencode, rt::kErrNoVariable);
  EXPECT_EQ(errors[0]->operation, "NAME");
}

// X and Y (QV_DELTR), P1 and X (QV_SEAROTHER): an existing global is
// overwritten; otherwise the value lives only during the call, by name or
// direct.
TEST_F(DataFilesTest, WorkValuesLiveInNamedGlobals) {
  define_people({{"ann", 30}, {"bob", 40}, {"cid", 30}});
  eval("QV_OVDF('people'), QV_SEARABOUT('AGE = 30')");
  eval("QV_SEAROTHER()");  // by name: a level of its own
  fw::QV_SEARABOUT(Value("AGE = 30"));
  fw::QV_SEAROTHER();  // direct, outside any procedure
  for (const char* name : {"X", "Y", "P1"}) EXPECT_FALSE(rt::var_exists(name)) << name;

  // seen by the condition while the call runs
  eval("QV_SEARABOUT('AGE = 30')");
  fw::set_sysmem(mem::kSearchCondition, Value("PROBE(P1, X) = '-'"));
  eval("QV_SEAROTHER()");
  EXPECT_EQ(fw_test::probe_log(), (std::vector<std::string>{"PROBE(P1, X) = '-'/2", "PROBE(P1, X) = '-'/3"}));
  EXPECT_FALSE(rt::var_exists("X"));

  rt::public_define("X", Value("mine"));
  rt::public_define("P1", Value("mine"));
  rt::public_define("Y", Value("mine"));
  fw::QV_SEARABOUT(Value("AGE = 30"));
  eval("QV_SEAROTHER()");
  EXPECT_TRUE(same(global("P1"), Value("AGE = 30")));
  EXPECT_TRUE(same(global("X"), Value(3)));
  eval("QV_GOTOLR(), QV_DELTR()");  // record 3 is electron 6
  EXPECT_TRUE(same(global("X"), Value(6)));
  EXPECT_TRUE(same(global("Y"), Value(3)));
}

TEST_F(DataFilesTest, OpeningTheOpenFileAgainChangesNothing) {
  define_people({{"ann", 30}, {"bob", 40}});
  eval("QV_SAREA(7), QV_OVDF('people'), QV_GOTOLR()");
  eval("QV_OVDF('people'), QV_OVDF('peo'), QV_OVDF('')");  // the open name begins with each
  EXPECT_EQ(eval("QV_GRN()").number(), 2);
  EXPECT_TRUE(same(eval("QV_GAVDFNAME()"), Value("people")));
  EXPECT_EQ(size_of(g::kAreas), 1u);
  EXPECT_TRUE(same(global(g::kAreas).items()[0], Value::array({Value(7), Value("people")})));
  EXPECT_TRUE(same(eval("QV_GAANUM()"), Value(7)));

  eval("QV_SEARABOUT('AGE = 40'), QV_CVDF()");
  EXPECT_TRUE(same(eval("QV_GAVDFNAME()"), Value("")));
  EXPECT_TRUE(same(eval("QV_GAANUM()"), Value(0)));
  EXPECT_TRUE(same(mem_slot(mem::kDataFileFields), Value::array()));
  // the rest stays: the cursor, the count, the data subshell, the search
  EXPECT_EQ(eval("QV_GRN()").number(), 2);
  EXPECT_EQ(eval("QV_GRC()").number(), 2);
  EXPECT_TRUE(same(eval("QV_TAR()"), Value(true)));
  // a record added after the close has no fields
  eval("QV_ADDNR()");
  EXPECT_TRUE(same(electron_slot(6, el::kValue), Value::array()));
  EXPECT_TRUE(same(electron_slot(6, el::kSubshellId), Value(2)));

  eval("QV_OVDF('people')");  // afresh
  EXPECT_EQ(eval("QV_GRN()").number(), 0);
  EXPECT_EQ(eval("QV_GRC()").number(), 3);
  EXPECT_EQ(size_of(g::kAreas), 2u);
}

TEST_F(DataFilesTest, OpeningASecondFileReplacesTheFirstOnesState) {
  define_people({{"ann", 30}, {"bob", 40}});
  atom(Value("B")), shell(Value("S")), subshell(Value("F")), electron(1, Value("CODE_C_4"));
  subshell(Value("R")), electron(2, Value("DATA_BLOCK"), Value::array({Value("x")}));
  eval("QV_NVDF('codes', 'B', 'S', 'F', 'B', 'S', 'R')");
  eval("QV_OVDF('people'), QV_GOTOLR(), QV_OVDF('codes')");
  EXPECT_EQ(field_names(), std::vector<std::string>{"CODE"});
  EXPECT_EQ(eval("QV_GRN()").number(), 0);
  EXPECT_EQ(eval("QV_GRC()").number(), 1);
  EXPECT_TRUE(same(mem_slot(mem::kDataAtomId), Value(2)));
  EXPECT_TRUE(same(mem_slot(mem::kDetailsSubshellId), Value(3)));
}

// Left to this implementation: what is not found gets the empty id, so the
// record operations that follow touch no record of another file.
TEST_F(DataFilesTest, OpeningWhatIsNotThereLeavesNoIdOfTheFileBefore) {
  define_people({{"ann", 30}});
  eval("QV_NVDF('half', 'PEOPLE', 'DEF', 'FIELDS', 'PEOPLE', 'NOSUCH', 'ROWS')");
  eval("QV_OVDF('people'), QV_OVDF('half')");
  EXPECT_TRUE(same(mem_slot(mem::kDataAtomId), Value(1)));
  EXPECT_TRUE(same(mem_slot(mem::kDataShellId), Value()));
  EXPECT_TRUE(same(mem_slot(mem::kDataSubshellId), Value()));
  EXPECT_EQ(field_names(), (std::vector<std::string>{"NAME", "AGE"}));
  EXPECT_EQ(eval("QV_GRC()").number(), 0);

  eval("QV_OVDF('nothing declared')");
  for (int n : {mem::kDataAtomId, mem::kDataShellId, mem::kDataSubshellId, mem::kDetailsAtomId, mem::kDetailsShellId,
                mem::kDetailsSubshellId})
    EXPECT_TRUE(same(mem_slot(n), Value())) << n;
  EXPECT_EQ(field_names(), std::vector<std::string>{});
  EXPECT_EQ(eval("QV_GRC()").number(), 0);
  eval("QV_ADDNR(), QV_GOTOFR(), QV_DELTR()");
  EXPECT_EQ(size_of(g::kElectrons), 4u);  // the people file's record is untouched
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataFilesTest, ConsoleReportsWhileVisible) {
  atom(Value("A")), shell(Value("S")), subshell(Value("DEF"));
  electron(1, Value("NAME_C_20")), electron(1, Value("AGE_N_3"));
  subshell(Value("ROWS"));
  eval("QV_NVDF('quiet', 'A', 'S', 'DEF', 'A', 'S', 'ROWS'), QV_OVDF('quiet'), QV_CVDF()");
  EXPECT_TRUE(console().events.empty());

  eval("QV_VISIBLE := .T.");
  struct Case {
    const char* code;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"QV_NVDF('people', 'A', 'S', 'DEF', 'a', 's', 'rows')",
       {" Creating New Virtual Data File...", "", "", "     File Name :people", "     Details in :A S DEF",
        "     Data in :a s rows"}},
      {"QV_OVDF('peop')",
       {" Open Virtual Data File...", "  peop", "     Details :", "NAME ", "C ", "20 ", "AGE ", "N ", "3 "}},
      {"QV_OVDF('peop')", {}},  // no open takes place
      {"QV_ADDNR(), QV_GOTOFR(), QV_LR(), QV_UR(), QV_SEARABOUT('.T.'), QV_DELTR(), QV_CVDF()", {}},
  };
  for (const Case& c : cases) {
    int waits = console().key_waits;
    eval(c.code);
    EXPECT_EQ(take_lines(), c.lines) << c.code;
    EXPECT_EQ(console().key_waits, waits + (c.lines.empty() ? 0 : 1)) << c.code;
  }
  EXPECT_EQ(console().color, "BG+/RB");
}

}  // namespace
