// Expressions over a real table: search filters built with the safe literal
// keep typed values as data, names read the fields of the current work area
// before variables, and a compiled filter follows the records as they change.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace {

using rt::Value;
namespace fs = std::filesystem;

class Recorder final : public rt::Block {
 public:
  std::vector<std::shared_ptr<rt::ErrorObject>> errors;
  Value eval(const rt::ValueList& args) override {
    errors.push_back(std::dynamic_pointer_cast<rt::ErrorObject>(args.at(0).object()));
    return Value(false);
  }
  std::string source() const override { return "{|e| RECORD(e)}"; }
};

// Values a user may type into a search box, and the issuing parties stored.
const std::vector<std::string>& hostile_values() {
  static const std::vector<std::string> values = {
      "O'Brien",        "say \"hi\"",         "both ' and \"", "all ' \" ]",  "[x]",
      "a] + [b",        "{|| QUIT()}",        "' + NOSUCHFN() + '",          "\" .OR. .T. .OR. \"",
      "LETTYPE",        "1=1) .OR. (1=1",     "x'",           "]",           "plain",
  };
  return values;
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
  void TearDown() override {
    table::close_all();
    rt::set_field_access(nullptr);
    rt::set_error_handler(Value());
    rt::clear_publics();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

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
