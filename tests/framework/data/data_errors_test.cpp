// Failures of the data store reach the process-wide error handler: each is
// written to the error log, shown in the stop box, and ends the process.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "errors/errors.h"
#include "framework/core/framework.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/variables.h"
#include "tests/framework/data/data_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct DataErrorsTest : data_test::DataTest {
  void SetUp() override {
    DataTest::SetUp();
    errors::install();
    rt::end_by_exception();
    kit::set_box_handler([this](kit::BoxKind, const std::string& text, const std::string&) { boxes.push_back(text); });
    kit::global_slot(kit::kSlotErrorLogging) = Value(true);
    log = fs::path(folder.file("ErrorLog.htm"));
    rt::call("ERRORSYS");
    rt::call("_SETERRORLOGFILE", {Value(log.string())});
  }
  void TearDown() override {
    rt::set_end_hook({});
    kit::set_box_handler({});
    DataTest::TearDown();
  }

  // Runs the code text inside a procedure of its own; the process must end.
  bool ends_the_process(const std::string& code) {
    rt::FrameGuard level("DATAPROG", 10);
    try {
      eval(code);
    } catch (const rt::ProcessEnded& end) { return end.code == 0; }
    return false;
  }

  test_support::TempDir folder;
  fs::path log;
  std::vector<std::string> boxes;
};

// A small data file: fields NAME_C_10 and AGE_N_3, one record.
const char* kPeople =
    "QV_NEWSERVER('S', 'Slave', '000'), QV_FLAG := 1, QV_FLAG2 := 1, QV_NVDF('people', 'P', 'D', 'F', 'P', 'D', "
    "'R')";

TEST_F(DataErrorsTest, FailuresReachTheErrorHandler) {
  struct Case {
    const char* setup;  // run before, must not fail
    const char* code;   // fails
    const char* message;
  };
  const Case cases[] = {
      // a name read with the cursor on no entry
      {"QV_CVESSEL()", "QV_ANAME()", "Error RUNTIME/1002  Bound error"},
      {"QV_UNAR()", "QV_GRSSN()", "Error RUNTIME/1002  Bound error"},
      // a search condition that yields a number
      {"QV_OVDF('people')", "QV_SEARABOUT('AGE')", "Error RUNTIME/1001  Argument error: ="},
      // a text that is no valid expression
      {"QV_OVDF('people')", "QV_SEARABOUT('AGE >')", "Error RUNTIME/1016  "},
      // the condition before the first search, the number 0
      {"QV_OVDF('people')", "QV_SEAROTHER()", "Error RUNTIME/1001  Argument error: &"},
      // a field whose named global does not exist
      {"QV_OVDF('people'), QV_GOTOFR()", "QV_UR()", "Error RUNTIME/1014  Variable does not exist: NAME"},
      // a copy by selection before the first selection, with an atom to compare
      {"", "QV_COPYTA('P', 'D', 'F')", "Error RUNTIME/1001  Argument error: UPPER"},
  };
  for (const Case& c : cases) {
    rt::clear_publics();  // no field global of the case before
    fw::QV_ON();
    eval(kPeople);
    atom(Value("P")), shell(Value("D")), subshell(Value("F"));
    electron(1, Value("NAME_C_10")), electron(1, Value("AGE_N_3"));
    subshell(Value("R")), electron(2, Value("DATA_BLOCK"), Value::array({Value("ann"), Value(30)}));
    if (*c.setup) eval(c.setup);
    ASSERT_TRUE(boxes.empty()) << c.setup;
    EXPECT_TRUE(ends_the_process(c.code)) << c.code;
    ASSERT_EQ(boxes.size(), 1u) << c.code;
    EXPECT_TRUE(boxes[0].starts_with(c.message)) << c.code << ": " << boxes[0];
    EXPECT_NE(read_file(log).find(c.message), std::string::npos) << c.code;
    boxes.clear();
  }
}

}  // namespace
