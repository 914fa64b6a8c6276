// The main window on the scripted kit: what it sets up before it is shown,
// its commands and its end; and the lines every procedure reports, against
// the step map.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "letters/letters.h"
#include "letters/steps/step_texts.h"
#include "platform/expr/expr.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_script.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/letters/register_folder.h"
#include "tests/letters/scripted_register.h"

namespace {

using rt::ar;
using rt::Value;
namespace script = kit::script;

const std::string kExit = ar(u8"  خروج من البرنامج");
const std::string kNewLetter = ar(u8"تسجيل خطاب جديد");

std::vector<std::pair<double, double>>& native_styles() {
  static std::vector<std::pair<double, double>> calls;  // {handle, style written}
  return calls;
}

// CALLDLL32 for the host: no Windows library here.
Value fake_calldll32(rt::Args& a) {
  if (a[1].text() == "SetWindowLong") native_styles().push_back({a[3].number(), a[5].number()});
  return Value(0);
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    letters_test::prepare_scripted_register(fake_calldll32);
    native_styles().clear();
    kit::set_box_handler([](kit::BoxKind, const std::string&, const std::string&) {});
    // the platform's default before the main window sets its own
    rtl::set_date_format("mm/dd/yy");
  }
  void TearDown() override {
    table::close_all();
    kit::set_box_handler(nullptr);
    rt::set_line_observer(nullptr);
  }

  // Runs the main-window procedure until the program ends; the exit code.
  int run_main_window() {
    try {
      rt::call("R3367408220_1");
    } catch (const rt::ProcessEnded& end) {
      return end.code;
    }
    ADD_FAILURE() << "the main window returned";
    return -1;
  }

  letters_test::RegisterFolder folder;
};

TEST_F(MainWindow, SetsUpDateFormatFilterTableAndLayoutThenEndsWithCodeZero) {
  script::step([] {
    EXPECT_EQ(rtl::date_format(), "yyyy/mm/dd");
    EXPECT_TRUE(rtl::century());
    EXPECT_EQ(rt::var_value("MYSE").text(), "1=1");
    EXPECT_TRUE(table::is_open());
    EXPECT_EQ(table::alias(), "MYDATA");
    EXPECT_EQ(kit::get("win1", "", "Caption").text(), ar(u8"برنامج الارشيف (سجل الخطابات)"));
    ASSERT_EQ(native_styles().size(), 1u);
    EXPECT_EQ(native_styles()[0].first, static_cast<double>(kit::window_handle("WIN1")));
    EXPECT_EQ(native_styles()[0].second, 4194304 + 1048576);
  });
  script::choose("win1", kExit);
  EXPECT_EQ(run_main_window(), 0);
  EXPECT_FALSE(table::is_open());  // CLOSEDB, the release event
}

TEST_F(MainWindow, TheCommandsOpenTheNewLetterWindowFromMenuAndToolBar) {
  script::choose("win1", kNewLetter);
  script::step([] { EXPECT_EQ(script::active_windows(), (std::vector<std::string>{"win1", "winsub"})); });
  script::click("winsub", "btn2");
  script::press_tool("win1", "toolbarbtn1");
  script::step([] { EXPECT_FALSE(script::enabled("win1")); });
  script::click("winsub", "btn2");
  script::press_tool("win1", "toolbarbtn3");
  EXPECT_EQ(run_main_window(), 0);
}

TEST_F(MainWindow, AMissingLettersTableFailsWhileTheWindowIsActivated) {
  std::filesystem::remove("mydata.dbf");
  std::filesystem::remove("mydata.dbt");
  EXPECT_THROW(run_main_window(), rt::UnhandledError);
}

// --- the lines the procedures report

struct Part {
  const char* procedure;
  std::vector<letters::StepText> (*steps)();
};

TEST_F(MainWindow, EveryReportedLineFallsInAStepOfItsOwnProcedure) {
  const std::map<std::string, Part> parts = {
      {"R3367408220_1", {"R3367408220_1", letters::steps_main_window}},
      {"MYEXIT", {"MYEXIT", letters::steps_myexit}},
      {"NEWLET", {"NEWLET", letters::steps_newlet}},
      {"WINCLOSE", {"WINCLOSE", letters::steps_winclose}},
      {"LETSAVE", {"LETSAVE", letters::steps_letsave}},
      {"OPENDB", {"OPENDB", letters::steps_opendb}},
      {"CLOSEDB", {"CLOSEDB", letters::steps_closedb}},
      {"EDITLET", {"EDITLET", letters::steps_editlet}},
      {"LETEDITSAVE", {"LETEDITSAVE", letters::steps_leteditsave}},
      {"WINCLOSE2", {"WINCLOSE2", letters::steps_winclose2}},
      {"DATESETTINGS", {"DATESETTINGS", letters::steps_handwritten}},
  };
  std::map<std::string, std::vector<int>> lines;  // procedure -> absolute lines
  std::vector<int> main_line_inside_handlers;
  int caller_line_in_datesettings = 0;
  rt::set_line_observer([&](const rt::Frame& f) {
    lines[f.name].push_back(f.line);
    if (f.name == "DATESETTINGS") caller_line_in_datesettings = rt::frame_line(1);
    if (f.name != "R3367408220_1" && f.name != "DATESETTINGS")
      for (size_t level = 0; rt::frame_at(level); ++level)
        if (rt::frame_name(level) == "R3367408220_1") main_line_inside_handlers.push_back(rt::frame_line(level));
  });
  script::choose("win1", kNewLetter);
  script::click("winsub", "btn1");
  script::click("winsub", "btn2");
  // the edit window opens from the search side; here straight on record 1
  script::step([] {
    table::go_top();
    rt::call("EDITLET");
  });
  script::click("winsub2", "btn1");
  script::click("winsub2", "btn2");
  script::choose("win1", kExit);
  EXPECT_EQ(run_main_window(), 0);
  rt::set_line_observer(nullptr);

  for (const auto& [name, part] : parts) EXPECT_FALSE(lines[name].empty()) << name << " reported no line";
  std::set<size_t> main_steps;
  for (const auto& [name, reported] : lines) {
    auto part = parts.find(name);
    if (part == parts.end()) continue;  // MAIN, the kit's and the engine's frames
    const std::vector<letters::StepText> steps = part->second.steps();
    for (int line : reported) {
      const int relative = line - letters::kBaseLine;
      size_t found = 0;
      for (size_t n = 0; n < steps.size() && !found; ++n)
        if (steps[n].first != 0 && steps[n].first <= relative && relative <= steps[n].last) found = n + 1;
      EXPECT_NE(found, 0u) << name << " reports line " << line << " outside its steps";
      if (name == "R3367408220_1" && found) main_steps.insert(found);
    }
  }
  // the save handlers run one statement per step, in design order: each
  // ranged step between the procedure's definition and its end, on its
  // first line
  for (const char* name : {"LETSAVE", "LETEDITSAVE"}) {
    const std::vector<letters::StepText> steps = parts.at(name).steps();
    std::vector<int> statement_lines;
    for (size_t n = 1; n + 1 < steps.size(); ++n)
      if (steps[n].first != 0) statement_lines.push_back(letters::kBaseLine + steps[n].first);
    EXPECT_EQ(lines[name], statement_lines) << name;
  }
  // the main window reaches the statements of 31 of its 32 reachable steps;
  // the 32nd, "Procedures", follows the activation, which never returns
  const std::vector<letters::StepText> main = letters::steps_main_window();
  std::vector<std::string> reached;
  for (size_t n : main_steps) reached.push_back(main[n - 1].text);
  const std::vector<std::string> expected = {
      "Call Procedure datesettings", "Public myse", "myse = '1=1'", "Window Properties",
      "Define Context Menu Of Parent Window : win1",
      "Define ITEM ( 'تسجيل خطاب جديد' )      SEPARATOR", "Define ITEM ( 'البحث عن الخطابات' )      SEPARATOR",
      "Define ITEM ( '  خروج من البرنامج' )", "End of menu", "START OF MAIN MENU", "DEFINE POPUP 'ملف'",
      "Define ITEM ( 'تسجيل خطاب جديد' )      SEPARATOR", "Define ITEM ( 'البحث عن الخطابات' )      SEPARATOR",
      "Define ITEM ( '  خروج من البرنامج' )", "END OF POPUP", "END OF MAIN MENU", "Define New Statusbar",
      main[29].text, "Keyboard", "Clock", "Date", "End Statusbar", "Properties", "Properties", "Properties",
      "Properties", "End Toolbar", "End Of Window", "win1.Maximize ( )", "Right-To-Left, Window 'Win1'",
      "Activate window"};
  EXPECT_EQ(reached, expected);
  EXPECT_EQ(main_steps.size(), 31u);
  // a failure inside DATESETTINGS stands at line 1 of the resistance; one
  // inside any handler at 77, "Activate window"
  EXPECT_EQ(caller_line_in_datesettings, letters::kBaseLine + 1);
  ASSERT_FALSE(main_line_inside_handlers.empty());
  for (int line : main_line_inside_handlers) EXPECT_EQ(line, letters::kBaseLine + 77);
}

}  // namespace
