// Expressions over a real table: search filters built with the safe literal
// keep typed values as data, names read the fields of the current work area
// before variables, and a compiled filter follows the records as they change.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "platform/expr/expr.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/support/error_recorder.h"

namespace {

using rt::Value;
namespace fs = std::filesystem;

using Recorder = test_support::ErrorRecorder;

// Values a user may type into a search box, and the issuing parties stored.
const std::vector<std::string>& hostile_values() {
  static const std::vector<std::string> values = {
      "O'Brien",        "say \"hi\"",         "both ' and \"", "all ' \" ]",  "[x]",
      "a] + [b",        "{|| QUIT()}",        "' + NOSUCHFN() + '",          "\" .OR. .T. .OR. \"",
      "LETTYPE",        "1=1) .OR. (1=1",     "x'",           "]",           "plain",
  };
  return values;
}

// Closes the tables, forgets the handler and the variables, removes the folder.
void tear_down(const fs::path& dir) {
  table::close_all();
  rt::set_field_access(nullptr);
  rt::set_error_handler(Value());
  rt::clear_publics();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

struct ExprTableTest : ::testing::Test {
  fs::path dir;
  std::shared_ptr<Recorder> handler = std::make_shared<Recorder>();

  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("lr_expr_table_" + std::to_string(rd()));
    fs::create_directories(dir);
    rt::set_error_handler(Value(rt::BlockRef(handler)));
    expr::register_library();
    table::install();
    std::string path = (dir / "mydata.dbf").string();
    ASSERT_TRUE(table::create(path, {{"LETREGION", 'C', 60}, {"LETTYPE", 'N', 1}, {"MOTNUM1", 'L', 1}}));
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    // one record per value, and one with the value followed by more text
    for (const std::string& v : hostile_values()) {
      for (const std::string& stored : {v, v + " more"}) {
        ASSERT_TRUE(table::append_blank());
        table::field_set("LETREGION", Value(stored));
        table::field_set("LETTYPE", Value(1));
        table::field_set("MOTNUM1", Value(true));
      }
    }
  }
  void TearDown() override { tear_down(dir); }

  // The records that pass the installed filter, by their stored text.
  std::vector<std::string> passing() {
    std::vector<std::string> out;
    for (table::go_top(); !table::at_end(); table::skip()) {
      std::string s = table::field_get("LETREGION").text();
      out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
    }
    return out;
  }
};

TEST_F(ExprTableTest, TypedValuesStayData) {
  rt::public_define("TRUE", Value(true));
  for (const std::string& v : hostile_values()) {
    SCOPED_TRACE(v);
    std::string filter = "1=1 .AND. LETTYPE = 1 .AND. LETREGION = " + expr::literal(v) + " .AND. MOTNUM1 = TRUE";
    rt::BlockRef block = expr::compile_block("{||" + filter + "}");
    ASSERT_TRUE(block);
    table::set_filter(block, filter);
    std::vector<std::string> want;
    for (const std::string& other : hostile_values()) {
      for (const std::string& stored : {other, other + " more"})
        if (stored.compare(0, v.size(), v) == 0) want.push_back(stored);
    }
    EXPECT_EQ(passing(), want);
    // the description text, evaluated on its own, tests the same
    table::go_top();
    ASSERT_FALSE(table::at_end());
    EXPECT_TRUE(expr::evaluate(table::filter_text()).logical());
  }
  table::clear_filter();
  EXPECT_TRUE(handler->errors.empty());
}

TEST_F(ExprTableTest, FieldsBeforeVariablesAndAssignment) {
  rt::public_define("LETTYPE", Value(9));
  table::go_top();
  EXPECT_EQ(expr::evaluate("LETTYPE").number(), 1);
  EXPECT_EQ(expr::evaluate("M->LETTYPE").number(), 9);
  EXPECT_EQ(expr::evaluate("MYDATA->LETTYPE").number(), 1);
  expr::evaluate("LETTYPE := 2");
  EXPECT_EQ(table::field_get("LETTYPE").number(), 2);
  EXPECT_EQ(rt::var_value("LETTYPE").number(), 9);
  // a compiled condition reads the record it is evaluated on
  rt::BlockRef b = expr::compile("LETTYPE = 2");
  EXPECT_TRUE(b->eval({}).logical());
  table::skip();
  EXPECT_FALSE(b->eval({}).logical());
  EXPECT_TRUE(handler->errors.empty());
  expr::evaluate("NOALIAS->LETTYPE");
  ASSERT_EQ(handler->errors.size(), 1u);
  EXPECT_EQ(handler->errors[0]->gencode, rt::kErrNoAlias);
}

}  // namespace

namespace {

// A field compared where it lies (its stored bytes) and the same field made a
// value first ("(NAME)" is no field to the compiler): every comparison gives
// the same answer and raises the same failures.
TEST(FieldBytes, ComparisonsOnTheStoredBytesAgreeWithTheValues) {
  fs::path dir = fs::temp_directory_path() / ("lr_field_bytes_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  auto handler = std::make_shared<Recorder>();
  rt::set_error_handler(Value(rt::BlockRef(handler)));
  expr::register_library();
  table::install();
  std::string path = (dir / "kinds.dbf").string();
  ASSERT_TRUE(table::create(path, {{"TEXT", 'C', 6}, {"ONE", 'N', 1}, {"WIDE", 'N', 6}, {"MONEY", 'N', 8, 2},
                                   {"FLAG", 'L', 1}, {"NOTES", 'M', 10}, {"DAY", 'D', 8}}));
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  struct Row {
    const char* text;
    double one, wide, money;
    bool flag;
    const char* notes;
  };
  for (const Row& r : {Row{"15/A", 1, -42, 3.5, true, "lease of the hall"}, Row{"", 0, 0, 0, false, ""},
                       Row{"abcdef", 9, 123456, -0.25, false, "x"}}) {
    table::append_blank();
    table::field_set("TEXT", Value(r.text));
    table::field_set("ONE", Value(r.one));
    table::field_set("WIDE", Value(r.wide));
    table::field_set("MONEY", Value(r.money));
    table::field_set("FLAG", Value(r.flag));
    table::field_set("NOTES", Value(r.notes));
  }
  table::append_blank();  // a record with every field blank
  rt::public_define("TRUE", Value(true));
  const std::vector<std::string> comparisons = {
      "TEXT = \"15\"",     "TEXT = \"\"",      "TEXT = \"15/A  \"", "TEXT = \"15/A   \"", "TEXT == \"15/A  \"",
      "TEXT == \"15/A\"",  "TEXT = \"abcdefg\"", "ONE = 1",          "ONE = 0",            "ONE == 9",
      "WIDE = -42",        "WIDE = 123456",    "WIDE = 0",          "MONEY = 3.5",        "MONEY = -0.25",
      "FLAG = M->TRUE",    "FLAG = .F.",       "FLAG == .T.",       "NOTES = \"lease\"",  "NOTES = \"\"",
      "NOTES == \"x\"",    "TEXT = 1",         "ONE = \"1\"",       "FLAG = 1",           "DAY = CTOD(\"\")",
      "TEXT = NIL",        "ONE = NIL"};
  for (long r = 1; r <= table::record_count() + 1; ++r) {
    table::go_to(r);
    for (const std::string& c : comparisons) {
      size_t op = c.find(" =");
      std::string as_value = "(" + c.substr(0, op) + ")" + c.substr(op);
      handler->errors.clear();
      bool on_bytes = expr::evaluate(c).logical();
      size_t failures = handler->errors.size();
      bool on_value = expr::evaluate(as_value).logical();
      EXPECT_EQ(on_bytes, on_value) << c << " at record " << r;
      EXPECT_EQ(failures, handler->errors.size() - failures) << c << " at record " << r;
      // as a filter's condition, on the record's bytes at the field's place
      size_t before = handler->errors.size();
      bool on_record = expr::evaluate("1=1 .AND. " + c).logical();
      EXPECT_EQ(on_record, on_value) << c << " at record " << r;
      EXPECT_EQ(handler->errors.size() - before, failures) << c << " at record " << r;
    }
  }
  tear_down(dir);
}

// A text test registered beside its procedure runs on the arguments' texts
// without a call level; with an argument that is no text the procedure runs,
// in its own call level, and reports there.
TEST(TextTests, RunOnTextsAndLeaveTheRestToTheProcedure) {
  static std::vector<size_t> depths;
  static std::vector<std::string> texts;
  depths.clear();
  texts.clear();
  rt::register_procedures({{"PREFIXED", [](rt::Args& a) -> Value {
                              depths.push_back(rt::call_depth());
                              if (!a[1].is_text() || !a[2].is_text()) return rt::argument_error("PREFIXED", a);
                              return Value(a[2].text().rfind(a[1].text(), 0) == 0);
                            }}});
  rt::register_text_test("PREFIXED", {2, [](const std::string_view* t) {
                                        texts.emplace_back(t[1]);
                                        return t[1].substr(0, t[0].size()) == t[0];
                                      }});
  auto handler = std::make_shared<Recorder>();
  rt::set_error_handler(Value(rt::BlockRef(handler)));
  fs::path dir = fs::temp_directory_path() / ("lr_text_tests_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  table::install();
  std::string path = (dir / "t.dbf").string();
  ASSERT_TRUE(table::create(path, {{"TEXT", 'C', 5}, {"NOTES", 'M', 10}, {"ONE", 'N', 1}}));
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  table::append_blank();
  table::field_set("TEXT", Value("ab"));
  table::field_set("NOTES", Value("abc memo"));
  table::field_set("ONE", Value(1));
  rt::public_define("WORD", Value("ab"));
  EXPECT_TRUE(expr::evaluate("PREFIXED(\"ab\", TEXT)").logical());
  EXPECT_TRUE(expr::evaluate("PREFIXED(\"abc\", NOTES)").logical());
  EXPECT_FALSE(expr::evaluate("PREFIXED(\"b\", NOTES)").logical());
  EXPECT_EQ(texts, (std::vector<std::string>{"ab   ", "abc memo", "abc memo"}));
  EXPECT_TRUE(depths.empty());
  // a variable, a number, a third argument: the procedure itself
  size_t outside = rt::call_depth();
  EXPECT_TRUE(expr::evaluate("PREFIXED(M->WORD, TEXT)").logical());
  EXPECT_TRUE(expr::evaluate("PREFIXED(\"ab\", TEXT, 1)").logical());
  EXPECT_FALSE(expr::evaluate("PREFIXED(\"1\", ONE)").logical());
  ASSERT_EQ(depths.size(), 3u);
  for (size_t d : depths) EXPECT_GT(d, outside);
  ASSERT_EQ(handler->errors.size(), 1u);
  EXPECT_EQ(handler->errors[0]->operation, "PREFIXED");
  tear_down(dir);
}

// A text test, prepared or not, gets every argument's text in order, the
// constants' too, whether a filter decides on the record's bytes or the call
// is evaluated as usual; it is made ready once per call, with the constants
// alone.
TEST(TextTests, GetEveryArgumentsTextOnEveryRoute) {
  using Texts = std::vector<std::string>;
  static std::vector<Texts> seen;
  static std::vector<std::vector<std::optional<std::string>>> prepared;
  static int procedure_calls = 0;
  seen.clear();
  prepared.clear();
  procedure_calls = 0;
  static auto note = [](const std::string_view* t) {
    seen.push_back({std::string(t[0]), std::string(t[1]), std::string(t[2])});
    return true;
  };
  struct Noting final : rt::PreparedTextTest {
    bool test(const std::string_view* t) const override { return note(t); }
  };
  auto procedure = [](rt::Args&) -> Value {
    ++procedure_calls;
    return Value(false);
  };
  rt::register_procedures({{"PREPARED", procedure}, {"PLAIN", procedure}});
  rt::register_text_test("PREPARED",
                         {3, note, [](const rt::TextConstant* c) -> std::unique_ptr<rt::PreparedTextTest> {
                            prepared.push_back({});
                            for (int i = 0; i < 3; ++i)
                              prepared.back().push_back(c[i] ? std::optional<std::string>(*c[i]) : std::nullopt);
                            return std::make_unique<Noting>();
                          }});
  rt::register_text_test("PLAIN", {3, note});
  auto handler = std::make_shared<Recorder>();
  rt::set_error_handler(Value(rt::BlockRef(handler)));
  fs::path dir = fs::temp_directory_path() / ("lr_text_routes_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  table::install();
  const std::string path = (dir / "t.dbf").string();
  ASSERT_TRUE(table::create(path, {{"CODE", 'C', 4}, {"NOTES", 'M', 10}}));
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  table::append_blank();
  table::field_set("CODE", Value("ab"));
  table::field_set("NOTES", Value("a memo"));
  for (const char* name : {"PREPARED", "PLAIN"}) {
    const std::string call = std::string(name) + "(\"<\", CODE, NOTES)";
    const std::vector<rt::BlockRef> blocks = {
        expr::compile_block("{|| " + call + "}"),               // the filter alone, on the record
        expr::compile_block("{|| 1=1 .AND. " + call + "}"),     // beside a condition evaluated as usual
        expr::compile_block("{|| .NOT. .NOT. " + call + "}"),   // evaluated as usual
        expr::compile_block("{|| M->ANSWER := " + call + "}"),  // as a value
    };
    for (const rt::BlockRef& block : blocks) {
      ASSERT_TRUE(block);
      seen.clear();
      EXPECT_TRUE(block->holds({})) << name << " " << block->source();
      EXPECT_TRUE(block->holds({})) << name << " " << block->source();
      EXPECT_EQ(seen, (std::vector<Texts>(2, Texts{"<", "ab  ", "a memo"}))) << name << " " << block->source();
    }
  }
  EXPECT_EQ(procedure_calls, 0);
  using Constants = std::vector<std::optional<std::string>>;
  EXPECT_EQ(prepared, std::vector<Constants>(4, Constants{"<", std::nullopt, std::nullopt}));
  EXPECT_TRUE(handler->errors.empty());
  tear_down(dir);
}

// A filter compiled once reads its fields at their places in the records of
// whichever table the current area holds, its variables as they are now
// (made, shadowed by a private one, removed), and the record again after a
// condition that moved the table.
TEST(FilterOnRecords, FollowsTablesVariablesAndMoves) {
  static std::vector<std::vector<std::optional<std::string>>> prepared;
  prepared.clear();
  rt::register_procedures({{"STARTS", [](rt::Args& a) -> Value {
                              if (!a[1].is_text() || !a[2].is_text()) return rt::argument_error("STARTS", a);
                              return Value(a[2].text().rfind(a[1].text(), 0) == 0);
                            }},
                           {"NEXTREC", [](rt::Args&) -> Value {
                              table::skip();
                              return Value(true);
                            }}});
  struct Starts final : rt::PreparedTextTest {
    std::string prefix;
    bool test(const std::string_view* t) const override { return t[1].substr(0, prefix.size()) == prefix; }
  };
  rt::register_text_test(
      "STARTS", {2, [](const std::string_view* t) { return t[1].substr(0, t[0].size()) == t[0]; },
                 [](const rt::TextConstant* c) -> std::unique_ptr<rt::PreparedTextTest> {
                   prepared.push_back({c[0] ? std::optional<std::string>(*c[0]) : std::nullopt,
                                       c[1] ? std::optional<std::string>(*c[1]) : std::nullopt});
                   if (!c[0]) return nullptr;
                   auto s = std::make_unique<Starts>();
                   s->prefix = std::string(*c[0]);
                   return s;
                 }});
  auto handler = std::make_shared<Recorder>();
  rt::set_error_handler(Value(rt::BlockRef(handler)));
  expr::register_library();
  table::install();
  fs::path dir = fs::temp_directory_path() / ("lr_filter_records_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  // CODE and FLAG at other places, of other widths, in the two tables
  struct Letter {
    const char* code;
    bool flag;
  };
  const std::vector<Letter> letters = {{"ab", true}, {"abc", false}, {"x", true}, {"ab", false}, {"ab", true}};
  for (const char* name : {"near", "far"}) {
    std::string path = (dir / (std::string(name) + ".dbf")).string();
    std::vector<table::FieldSpec> fields = {{"CODE", 'C', 4}, {"FLAG", 'L', 1}};
    if (std::string(name) == "far") fields = {{"PAD", 'C', 7}, {"FLAG", 'L', 1}, {"NOTES", 'M', 10}, {"CODE", 'C', 9}};
    ASSERT_TRUE(table::create(path, fields));
    ASSERT_TRUE(table::open(path, table::Share::Exclusive, "", true));
    for (const Letter& l : letters) {
      table::append_blank();
      table::field_set("CODE", Value(l.code));
      table::field_set("FLAG", Value(l.flag));
    }
    table::commit();
  }
  rt::BlockRef filter = expr::compile_block("{|| 1=1 .AND. STARTS(\"a\", CODE) .AND. CODE = \"ab\" .AND. FLAG = M->WANT}");
  ASSERT_TRUE(filter);
  auto passing = [&] {
    std::string out;
    for (long r = 1; r <= table::record_count(); ++r) {
      table::go_to(r);
      out += filter->eval({}).logical() ? '1' : '0';
    }
    return out;
  };
  rt::public_define("WANT", Value(true));
  for (const char* alias : {"NEAR", "FAR", "NEAR"}) {
    ASSERT_TRUE(table::select_alias(alias));
    EXPECT_EQ(passing(), "10001") << alias;
  }
  rt::var_set("WANT", Value(false));
  EXPECT_EQ(passing(), "01010");
  {
    rt::FrameGuard inner("INNER");
    EXPECT_EQ(passing(), "01010");  // the public one, until a private one is made
    rt::private_define("WANT", Value(true));
    EXPECT_EQ(passing(), "10001");
    rt::private_remove("WANT");
    EXPECT_EQ(passing(), "01010");
    rt::private_define("WANT", Value(true));
  }
  EXPECT_EQ(passing(), "01010");  // the private one went with its call level
  // the text test was made ready once, with its constant
  ASSERT_EQ(prepared.size(), 1u);
  EXPECT_EQ(prepared[0][0], std::optional<std::string>("a"));
  EXPECT_EQ(prepared[0][1], std::nullopt);

  // after a condition that moves the table, the next ones read the record
  // it moved to: "ab" then "abc" passes, "ab" then "ab" does not
  rt::BlockRef moving = expr::compile_block("{|| 1=1 .AND. CODE = \"ab\" .AND. NEXTREC() .AND. CODE = \"abc\"}");
  ASSERT_TRUE(table::select_alias("FAR"));
  table::go_to(1);
  EXPECT_TRUE(moving->eval({}).logical());
  EXPECT_EQ(table::record_number(), 2);
  table::go_to(4);
  EXPECT_FALSE(moving->eval({}).logical());
  EXPECT_EQ(table::record_number(), 5);
  EXPECT_TRUE(handler->errors.empty());

  tear_down(dir);
}

}  // namespace
