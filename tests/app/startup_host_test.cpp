// The whole start-up on the scripted kit: from the split command line
// through ERRORSYS, the table driver, the application's initialisation, the
// kit's and MAIN, to the main window; its state there, its end, and a missing
// letters table ending in the stop box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "platform/kit/kit.h"
#include "platform/runtime/callstack.h"
#include "platform/kit/kit_script.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/letters/register_folder.h"

namespace {

using rt::Value;
namespace script = kit::script;

// CALLDLL32 for the host, where no Windows library exists.
Value fake_calldll32(rt::Args&) { return Value(0); }

struct Box {
  kit::BoxKind kind;
  std::string text, title;
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    script::reset();
    rt::end_by_exception();
    kit::set_box_handler([this](kit::BoxKind kind, const std::string& text, const std::string& title) {
      boxes.push_back({kind, text, title});
    });
  }
  void TearDown() override {
    table::close_all();
    kit::set_box_handler(nullptr);
    rt::set_error_handler(Value());
  }

  // Starts the program with the command line; the exit code it ends with.
  // The error log goes to the test's own folder: set as MAIN begins, after
  // the kit's initialisation has set the default beside the program. The
  // test's own observer, when it has one, sees every line too.
  int run(const std::string& command_line, rt::LineObserver observer = nullptr) {
    rt::set_line_observer([this, observer](const rt::Frame& f) {
      if (f.name == "MAIN" && !log_set) {
        log_set = true;
        rt::call("_SETERRORLOGFILE", {Value((folder.path() / "ErrorLog.htm").string())});
      }
      if (observer) observer(f);
    });
    struct ObserverEnd {
      ~ObserverEnd() { rt::set_line_observer(nullptr); }
    } observer_end;
    try {
      rt::register_procedure("CALLDLL32", fake_calldll32);
      app::start(app::split_command_line(command_line));
    } catch (const rt::ProcessEnded& end) {
      return end.code;
    }
    ADD_FAILURE() << "start-up returned";
    return -1;
  }

  letters_test::RegisterFolder folder;
  std::vector<Box> boxes;
  bool log_set = false;
};

const rt::ValueList& list(const char* name) { return rt::var_value(name).items(); }
const rt::ValueList& record(const char* name, size_t n) { return list(name).at(n - 1).items(); }

TEST_F(StartUp, TheFrameworkStateIsTheOneServerWithItsCircuitAndTwoCodeTexts) {
  script::step([] {
    ASSERT_EQ(list("QV_SERVERS").size(), 1u);
    const rt::ValueList& server = record("QV_SERVERS", 1);
    EXPECT_EQ(server.at(0).text(), "Server1");
    EXPECT_EQ(server.at(1).text(), "Slave");
    EXPECT_EQ(server.at(2).text(), "000");
    EXPECT_EQ(server.at(9).number(), 1);   // last circuit id
    EXPECT_EQ(server.at(10).number(), 1);  // last branch id
    EXPECT_EQ(server.at(11).number(), 1);  // last resistance id
    EXPECT_EQ(rt::var_value("QV_AS").number(), 1);

    ASSERT_EQ(list("QV_CIRCUITS").size(), 1u);
    EXPECT_EQ(record("QV_CIRCUITS", 1).at(2).text(), "Main");
    EXPECT_EQ(record("QV_CIRCUITS", 1).at(4).text(), "OFF");
    ASSERT_EQ(list("QV_BRANCHES").size(), 1u);
    EXPECT_EQ(record("QV_BRANCHES", 1).at(3).text(), "Main");
    ASSERT_EQ(list("QV_RES").size(), 1u);
    EXPECT_EQ(record("QV_RES", 1).at(4).text(), "Main");

    ASSERT_EQ(list("QV_RESISTANCES").size(), 2u);
    EXPECT_EQ(record("QV_RESISTANCES", 1).at(1).text(), "WIN32EVENTS()");
    EXPECT_EQ(record("QV_RESISTANCES", 1).at(2).text(), "WIN32EVENTS");
    EXPECT_EQ(record("QV_RESISTANCES", 2).at(1).text(), "R3367408220_1()");
    EXPECT_EQ(record("QV_RESISTANCES", 2).at(2).text(), "Circuits\\Main\\Main\\Main");
    ASSERT_EQ(list("QV_IDLE").size(), 1u);
    EXPECT_EQ(record("QV_IDLE", 1).at(1).text(), "WIN32EVENTS");
    EXPECT_EQ(rt::call("QV_GRFUNC", {Value("WIN32EVENTS")}).text(), "WIN32EVENTS()");

    EXPECT_EQ(rt::var_value("QV_FLAG").number(), 4);
    EXPECT_EQ(rt::var_value("QV_FLAG2").number(), 3);
    EXPECT_EQ(rt::var_value("QV_FLAG3").number(), 3);
    EXPECT_EQ(list("QV_ESRES").size(), 1u);
    EXPECT_EQ(list("QV_ESGOAL").size(), 1u);
    ASSERT_EQ(list("QV_ESSTEP").size(), 640u);
    EXPECT_EQ(record("QV_ESSTEP", 640).at(0).text(), "Circuits\\Main\\Main\\Main");
    // step texts are registered in the register's code page
    EXPECT_EQ(record("QV_ESSTEP", 20).at(1).text(), rt::ar(u8"DEFINE POPUP 'ملف'"));
    EXPECT_EQ(record("QV_ESSTEP", 62).at(1).text(), "Activate window");
    EXPECT_EQ(record("QV_ESSTEP", 62).at(2).number(), 77);
    EXPECT_EQ(record("QV_ESSTEP", 62).at(3).number(), 78);
    EXPECT_TRUE(rt::var_value("TRUE").logical());
    EXPECT_FALSE(rt::var_value("FALSE").logical());
  });
  script::choose("win1", rt::ar(u8"  خروج من البرنامج"));
  EXPECT_EQ(run("letters.exe"), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(StartUp, MainGetsTheFirstEightArgumentsThatAreNoSwitches) {
  std::vector<std::string> seen;
  script::step([&seen] {
    for (int n = 1; n <= 8; ++n) {
      Value v;
      ASSERT_TRUE(rt::var_get("SP" + std::to_string(n), v));
      seen.push_back(v.is_text() ? v.text() : "(empty)");
    }
    Value ninth;
    EXPECT_FALSE(rt::var_get("SP9", ninth));
  });
  script::press_tool("win1", "toolbarbtn3");
  EXPECT_EQ(run("letters.exe //info a1 \"a 2\" a3 a4 a5 a6 a7 a8 a9 a10"), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a 2", "a3", "a4", "a5", "a6", "a7", "a8"}));
}

TEST_F(StartUp, MainStandsBeforeTheStepMapAndNeverReachesItsEnd) {
  std::vector<int> main_lines;
  script::press_tool("win1", "toolbarbtn3");
  EXPECT_EQ(run("letters.exe", [&main_lines](const rt::Frame& f) {
              if (f.name == "MAIN") main_lines.push_back(f.line);
            }),
            0);
  ASSERT_FALSE(main_lines.empty());
  for (int line : main_lines) {
    EXPECT_GE(line, 18);
    EXPECT_LE(line, 50);  // before the base line 53: no step names them
  }
  EXPECT_EQ(main_lines.back(), 44);  // QV_CALLR, whose main window ends the process
}

TEST_F(StartUp, NoArgumentsLeaveTheEightEmpty) {
  int empty = 0;
  script::step([&empty] {
    for (int n = 1; n <= 8; ++n) empty += rt::var_value("SP" + std::to_string(n)).is_empty() ? 1 : 0;
  });
  script::press_tool("win1", "toolbarbtn3");
  EXPECT_EQ(run("letters.exe"), 0);
  EXPECT_EQ(empty, 8);
}

TEST_F(StartUp, AMissingLettersTableEndsInTheStopBoxUnderActivateWindow) {
  std::filesystem::remove("mydata.dbf");
  std::filesystem::remove("mydata.dbt");
  EXPECT_EQ(run("letters.exe"), 0);
  const Box* stop = nullptr;
  for (const Box& b : boxes)
    if (b.kind == kit::BoxKind::Stop) stop = &b;
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->title, "Runtime Error");
  EXPECT_NE(stop->text.find("mydata"), std::string::npos) << stop->text;
  EXPECT_NE(stop->text.find("Called From:  Goal: Main Step: Activate window Resistance: "
                            "Circuits\\Main\\Main\\Main Line: 77 ( R3367408220_1() , 130 ) \r\n"),
            std::string::npos)
      << stop->text;
  // the log in the test's own folder names the same goal, step and lines
  const std::string log = folder.read("ErrorLog.htm");
  EXPECT_NE(log.find("Goal: Main Step: Activate window Resistance: Circuits\\Main\\Main\\Main Line: 77 "
                     "( R3367408220_1() , 130 )"),
            std::string::npos)
      << log;
}

}  // namespace
