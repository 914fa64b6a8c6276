// The data store's failures reach the process-wide error handler: the
// argument error of upper-casing the selection's number, the array-bound
// error of a stale cursor, the evaluator's errors for electron names. Each
// is written to the error log, shown in the stop box and ends the process.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "errors/errors.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "tests/framework/data/data_support.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;

struct Failures : data_test::DataTest {
  void SetUp() override {
    DataTest::SetUp();
    errors::install();
    rt::end_by_exception();
    kit::set_box_handler([this](kit::BoxKind, const std::string& text, const std::string& title) {
      boxes.push_back(title + ": " + text);
    });
    kit::global_slot(kit::kSlotErrorLogging) = Value(true);
    rt::call("ERRORSYS");
    rt::call("_SETERRORLOGFILE", {Value((folder.path() / "ErrorLog.htm").string())});
    eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S')");
  }
  void TearDown() override {
    rt::set_end_hook({});
    kit::set_box_handler({});
    DataTest::TearDown();
  }

  // Runs the code text, which must end the process; the exit code.
  int run_to_the_end(const std::string& text) {
    try {
      eval(text);
    } catch (const rt::ProcessEnded& end) {
      return end.code;
    }
    ADD_FAILURE() << text << ": the process did not end";
    return -1;
  }
  std::string log_text() {
    std::ifstream in(folder.path() / "ErrorLog.htm", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::vector<std::string> boxes;
  test_support::TempDir folder;
};

TEST_F(Failures, EachKindReachesTheHandlerTheLogAndTheStopBox) {
  struct Case {
    const char* prepare;  // runs first, must not fail
    const char* failing;
    const char* message;
  } cases[] = {
      // before the first QV_SELECT the selection holds the number 0
      {"", "QV_LOADSUBSHELL()", "Error RUNTIME/1001  Argument error: UPPER"},
      {"", "QV_PUSH('x')", "Error RUNTIME/1001  Argument error: UPPER"},
      // the store empties the domain and keeps the cursor
      {"QV_NEWVAR('A', 1, 1), QV_NEWVAR('B', 1, 2), QV_SELECT(1, 'DATA'), QV_SELECT(2, 'K'), QV_SELECT(3, 'S'), "
       "QV_LOADSUBSHELL(), QV_GTLE(), QV_UPLOADSUBSHELL()",
       "QV_EID()", "Error RUNTIME/1002  Bound error: array access"},
      {"QV_NEWVAR('A', 1, 1), QV_SELECT(1, 'DATA'), QV_SELECT(2, 'K'), QV_SELECT(3, 'S'), "
       "QV_LOADSUBSHELL(), QV_UPLOADSUBSHELL()",
       "QV_DAE()", "Error RUNTIME/1002  Bound error: array access"},
      // a stale position beyond the end of QV_VARS
      {"QV_SETDOMAIN({40}), QV_GTFE(), QV_EVALUE()", "QV_ENAME()", "Error RUNTIME/1002  Bound error: array access"},
      // a name that cannot be published, or evaluated
      {"QV_NEWVAR('A B', 1, 1), QV_SELECT(1, 'DATA'), QV_SELECT(2, 'K'), QV_SELECT(3, 'S')", "QV_LOADSUBSHELL()",
       "Error RUNTIME/1016  Syntax error: A B"},
      {"QV_SELECT(1, 'DATA'), QV_SELECT(2, 'K'), QV_SELECT(3, 'S'), QV_CNELE('NEVERSET', 1)",
       "QV_UPLOADSUBSHELL()", "Error RUNTIME/1014  Variable does not exist: NEVERSET"},
  };
  for (const Case& k : cases) {
    eval("QV_ON(), QV_NEWSERVER('Server1', 'Slave', '000')");
    eval("QV_FLAG := 1, QV_FLAG2 := 1, QV_NEWATOM('DATA'), QV_NEWSHELL('K'), QV_NEWSUBSHELL('S')");
    if (*k.prepare) eval(k.prepare);
    ASSERT_TRUE(boxes.empty()) << k.prepare;
    EXPECT_EQ(run_to_the_end(k.failing), 0) << k.failing;
    ASSERT_EQ(boxes.size(), 1u) << k.failing;
    EXPECT_NE(boxes[0].find(k.message), std::string::npos) << k.failing << ": " << boxes[0];
    EXPECT_NE(log_text().find(k.message), std::string::npos) << k.failing;
    boxes.clear();
    fs::remove(folder.path() / "ErrorLog.htm");
  }
}

}  // namespace
