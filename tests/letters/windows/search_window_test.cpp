// The search window and its handlers through the kit's scripted backend, on
// a real letters table: the window FINDLET opens, the search button, the
// recipient, deleting with renumbering and the new selection, the edit
// button, and the module lines the handlers report.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "letters/letters.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/search/search_filter.h"
#include "letters/steps/step_texts.h"
#include "letters/windows/search_window.h"
#include "platform/expr/expr.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_script.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/letters/letters_support.h"
#include "tests/letters/register_folder.h"
#include "tests/letters/scripted_register.h"
#include "tests/support/error_recorder.h"

namespace {

using letters_test::Letter;
using Records = std::vector<long>;
namespace script = kit::script;

constexpr const char* kWin = "winsub";

// Message boxes shown while the tests ran (the search window shows none).
std::vector<std::string>& boxes() {
  static std::vector<std::string> b;
  return b;
}

// The host has no Windows library: the right-to-left switch of the edit
// window that BROWSECLICK opens goes to this stand-in of the native bridge.
rt::Value no_native_call(rt::Args&) { return rt::Value(0); }

class SearchWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    letters_test::prepare_scripted_register(no_native_call);
    boxes().clear();
    kit::set_box_handler([](kit::BoxKind, const std::string& text, const std::string&) { boxes().push_back(text); });
    rt::public_define("TRUE", rt::Value(true));
    rt::public_define("FALSE", rt::Value(false));
    rt::public_define("MYSE", rt::Value("1=1"));
    rt::call("DATESETTINGS");
  }
  void TearDown() override {
    script::reset();
    kit::set_box_handler(nullptr);
    rt::set_line_observer(nullptr);
    rt::set_end_hook(nullptr);
  }

  // The letters table in the folder, opened as the main window opens it.
  void open_register(const std::vector<Letter>& letters) {
    letters_test::make_letters_table(letters);
    rt::call("OPENDB");
  }

  // Runs FINDLET with the user's actions queued by `actions`; the back
  // button is pressed last.
  void search_window(const std::function<void()>& actions) {
    actions();
    script::click(kWin, "btnexit");
    rt::call("FINDLET");
    EXPECT_EQ(script::pending(), 0u);
  }

  static long grid_value() { return static_cast<long>(kit::get(kWin, letters::kResultGrid, "Value").number()); }
  static std::string field(long record, const char* name) {
    table::go_to(record);
    return rt::trim_end(table::field_get(name).text());
  }
  static std::vector<std::string> letter_numbers() {
    std::vector<std::string> numbers;
    for (long r = 1; r <= table::record_count(); ++r) numbers.push_back(field(r, "LETNUM"));
    return numbers;
  }

  letters_test::RegisterFolder folder{false};
};

std::vector<Letter> five_letters() {
  std::vector<Letter> l(5);
  for (int i = 0; i < 5; ++i) {
    l[i].letnum = "L" + std::to_string(i + 1);
    l[i].lettype = (i == 3) ? 2 : 1;
    l[i].letman = "held by " + std::to_string(i + 1);
  }
  return l;
}

TEST_F(SearchWindow, OpensLeftToRightOnEveryLetterWithTheFirstSelected) {
  open_register(five_letters());
  // a search left over from the last time the window was open
  rt::var_set("MYSE", rt::Value("1=1 .AND. LETTYPE = 2"));
  letters::install_search_filter("1=1 .AND. LETTYPE = 2");
  search_window([&] {
    script::step([&] {
      EXPECT_EQ(rt::var_value("MYSE").text(), "1=1");
      EXPECT_EQ(table::filter_text(), "1=1");
      EXPECT_EQ(grid_value(), 1);
      EXPECT_EQ(script::grid_rows(kWin, letters::kResultGrid, 10).size(), 5u);
      EXPECT_EQ(kit::get(kWin, "", "Caption").text(), rt::ar(u8"البحث عن خطاب"));
      EXPECT_EQ(kit::get(kWin, "list1", "Value").number(), 1);
      EXPECT_FALSE(kit::get(kWin, "check8", "Value").logical());
      EXPECT_EQ(kit::get(kWin, "datepicker6", "Value").date(), rtl::today());
      EXPECT_EQ(kit::get(kWin, "textpass", "Value").text(), "");
      EXPECT_EQ(script::active_windows(), (std::vector<std::string>{"winsub"}));
    });
  });
  // the reset filter outlives the window
  EXPECT_EQ(table::filter_text(), "1=1");
  EXPECT_FALSE(kit::window_exists(kWin));
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchWindow, TheWindowIsDefinedAsDesigned) {
  kit::WindowDef w = letters::search_window();
  EXPECT_EQ(w.place.column, 10);
  EXPECT_EQ(w.place.height, 607);
  EXPECT_TRUE(w.modal);
  EXPECT_FALSE(w.system_menu);
  EXPECT_FALSE(w.sizable);
  EXPECT_EQ(w.icon, "ZYRTICON");
  const auto& controls = letters::search_window_controls();
  ASSERT_EQ(controls.size(), 32u);
  const char* order[] = {"image1", "check1", "check2", "check3", "check4", "check6", "text1", "text2",
                         "datepicker1", "datepicker2", "datepicker3", "datepicker4", "btn1", "btn2",
                         "btnexit", "text3", "browse1", "check8", "check9", "check10", "check11",
                         "datepicker5", "list1", "lbl1", "lbl2", "lbl3", "datepicker6", "checkdep",
                         "textdep", "textpass", "btnedit", "btndel"};
  for (size_t i = 0; i < controls.size(); ++i) {
    const kit::ControlDef& c = controls[i].def;
    EXPECT_EQ(c.name, order[i]);
    if (c.kind == kit::ControlKind::Picture) continue;
    EXPECT_EQ(c.font.name, "Arial") << c.name;
    EXPECT_EQ(c.font.size, 14) << c.name;
  }
  const kit::ControlDef& grid = controls[16].def;
  ASSERT_EQ(grid.columns.size(), 6u);
  EXPECT_EQ(grid.columns[0].field, "LETMAN");
  EXPECT_EQ(grid.columns[5].field, "LETNUM");
  EXPECT_EQ(grid.alias, "mydata");
  EXPECT_EQ(controls[22].def.items[1], rt::ar(u8"خطاب صادر من الفرع "));  // with its trailing blank
}

TEST_F(SearchWindow, AnEmptyRegisterShowsNoRowAndItsButtonsChangeNothing) {
  open_register({});
  search_window([&] {
    script::step([&] { EXPECT_EQ(grid_value(), 0); });
    script::type(kWin, "textpass", rt::Value("someone"));
    script::click(kWin, "btn2");
    script::click(kWin, "btndel");
    // the edit window opens on no record, with nothing in it
    script::click(kWin, "btnedit");
    script::step([&] { EXPECT_EQ(kit::get("winsub2", "text1", "Value").text(), ""); });
    script::click("winsub2", "btn2");
    script::step([&] { EXPECT_EQ(grid_value(), 0); });
  });
  EXPECT_EQ(table::record_count(), 0);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchWindow, TheSearchButtonInstallsTheCriteriaAsTyped) {
  std::vector<Letter> l(4);
  l[0] = {.letnum = "15", .letname = "lease of the hall", .letregion = "O'Neil \"& Sons\"", .letdate = "2024/03/01",
          .recdate = "2024/03/02", .letrem = "2024/04/01", .letdep = "Accounts", .motnum1 = true};
  l[1] = {.letnum = "150", .letname = "hall", .letregion = "O'Neil", .letdate = "2024/03/20", .letdep = "Legal"};
  l[2] = {.letnum = "115", .letname = "lease hall", .letregion = "[x]", .letdate = "2024/03/01", .letdep = "Accounts"};
  l[3] = {.letnum = "15", .letname = "lease hall", .letregion = "O'Neil", .letdate = "2024/03/01", .lettype = 2};
  open_register(l);
  const rt::Date march1 = rtl::date_from_ymd(2024, 3, 1), march5 = rtl::date_from_ymd(2024, 3, 5);
  search_window([&] {
    // the letter number and the party with blanks around them, trimmed; the
    // subject words as typed; a date range; a flag
    script::click(kWin, "check1");
    script::type(kWin, "text1", rt::Value("  15 "));
    script::click(kWin, "check3");
    script::type(kWin, "text3", rt::Value(" O'Neil \"& "));
    script::click(kWin, "check2");
    script::type(kWin, "text2", rt::Value("lease hall"));
    script::click(kWin, "check4");
    script::type(kWin, "datepicker1", rt::Value(march1));
    script::type(kWin, "datepicker2", rt::Value(march5));
    script::click(kWin, "check8");
    script::click(kWin, "btn1");
    script::step([&] {
      letters::SearchCriteria expected{.letter_type = 1,
                                       .letter_number = "15",
                                       .issuing_party = "O'Neil \"&",
                                       .subject_words = "lease hall",
                                       .issue_date = letters::DateRange{"2024/03/01", "2024/03/05"},
                                       .follow_up1 = true};
      EXPECT_EQ(rt::var_value("MYSE").text(), letters::search_filter_text(expected));
      EXPECT_EQ(table::filter_text(), rt::var_value("MYSE").text());
      EXPECT_EQ(grid_value(), 1);
      EXPECT_EQ(letters_test::passing_records(), (Records{1}));
    });
    // the outgoing letters, with the number alone: the box that is ticked
    // again is cleared
    script::click(kWin, "check3");
    script::click(kWin, "check2");
    script::click(kWin, "check4");
    script::click(kWin, "check8");
    script::type(kWin, "list1", rt::Value(2));
    script::click(kWin, "btn1");
    script::step([&] {
      EXPECT_EQ(rt::var_value("MYSE").text(), "1=1 .AND. LETTYPE = 2 .AND. LETNUM = \"15\"");
      EXPECT_EQ(letters_test::passing_records(), (Records{4}));
    });
    // a search that finds nothing: an empty grid, Value 0
    script::type(kWin, "text1", rt::Value("nothing"));
    script::click(kWin, "btn1");
    script::step([&] {
      EXPECT_EQ(grid_value(), 0);
      EXPECT_TRUE(script::grid_rows(kWin, letters::kResultGrid, 10).empty());
    });
  });
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchWindow, TheSearchButtonWithEveryDateRangeAndTheDepartment) {
  std::vector<Letter> l(3);
  l[0] = {.letnum = "1", .letdate = "2024/03/01", .recdate = "2024/03/02", .letrem = "2024/04/01", .letdep = "Accounts"};
  l[1] = {.letnum = "2", .letdate = "2024/03/01", .recdate = "2024/03/09", .letrem = "2024/04/01", .letdep = "Accounts"};
  l[2] = {.letnum = "3", .letdate = "2024/03/01", .recdate = "2024/03/02", .letrem = "2024/04/02", .letdep = "Legal"};
  open_register(l);
  auto day = [](int m, int d) { return rt::Value(rtl::date_from_ymd(2024, m, d)); };
  search_window([&] {
    script::click(kWin, "check4");
    script::type(kWin, "datepicker1", day(3, 1));
    script::type(kWin, "datepicker2", day(3, 1));
    script::click(kWin, "check6");
    script::type(kWin, "datepicker3", day(3, 1));
    script::type(kWin, "datepicker4", day(3, 2));
    script::click(kWin, "check11");
    script::type(kWin, "datepicker5", day(4, 1));
    script::type(kWin, "datepicker6", day(4, 30));
    script::click(kWin, "checkdep");
    script::type(kWin, "textdep", rt::Value(" Acc"));
    script::click(kWin, "btn1");
    script::step([&] {
      EXPECT_EQ(letters_test::passing_records(), (Records{1}));
      EXPECT_EQ(rt::var_value("MYSE").text(),
                letters::search_filter_text({.issue_date = letters::DateRange{"2024/03/01", "2024/03/01"},
                                             .registration_date = letters::DateRange{"2024/03/01", "2024/03/02"},
                                             .reminder_date = letters::DateRange{"2024/04/01", "2024/04/30"},
                                             .department = "Acc"}));
    });
  });
}

TEST_F(SearchWindow, RecordingARecipientWritesTheSelectedLetterOnly) {
  open_register(five_letters());
  search_window([&] {
    script::select_row(kWin, letters::kResultGrid, 3);
    script::type(kWin, "textpass", rt::Value(rt::ar(u8"أحمد علي")));
    script::click(kWin, "btn2");
    script::step([&] { EXPECT_EQ(grid_value(), 3); });
    // an empty recipient blanks the column
    script::select_row(kWin, letters::kResultGrid, 5);
    script::type(kWin, "textpass", rt::Value(""));
    script::click(kWin, "btn2");
  });
  EXPECT_EQ(field(3, "LETMAN"), rt::ar(u8"أحمد علي"));
  EXPECT_EQ(field(5, "LETMAN"), "");
  EXPECT_EQ(field(4, "LETMAN"), "held by 4");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchWindow, DeletingRenumbersAndSelectsTheLetterBefore) {
  open_register(five_letters());
  search_window([&] {
    // the last letter: the one before it is selected
    script::select_row(kWin, letters::kResultGrid, 5);
    script::click(kWin, "btndel");
    script::step([&] {
      EXPECT_EQ(table::record_count(), 4);
      EXPECT_EQ(grid_value(), 4);
    });
    // the first letter: the former second becomes number 1 and is selected
    script::select_row(kWin, letters::kResultGrid, 1);
    script::click(kWin, "btndel");
    script::step([&] {
      EXPECT_EQ(letter_numbers(), (std::vector<std::string>{"L2", "L3", "L4"}));
      EXPECT_EQ(grid_value(), 1);
    });
    // a second delete right after acts on the row now selected
    script::click(kWin, "btndel");
    script::step([&] {
      EXPECT_EQ(letter_numbers(), (std::vector<std::string>{"L3", "L4"}));
      EXPECT_EQ(grid_value(), 1);
    });
  });
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SearchWindow, DeletingUnderAFilterSelectsOnlyALetterThatPasses) {
  open_register(five_letters());  // letter 4 is outgoing
  search_window([&] {
    script::click(kWin, "btn1");  // the incoming letters: 1, 2, 3, 5
    script::select_row(kWin, letters::kResultGrid, 5);
    script::click(kWin, "btndel");
    script::step([&] {
      EXPECT_EQ(letter_numbers(), (std::vector<std::string>{"L1", "L2", "L3", "L4"}));
      // record 4 is the outgoing letter: the grid does not take it
      EXPECT_NE(grid_value(), 4);
      EXPECT_EQ(letters_test::passing_records(), (Records{1, 2, 3}));
    });
  });
}

TEST_F(SearchWindow, TheEditButtonOpensTheEditWindowOnTheSelectedLetter) {
  open_register(five_letters());
  search_window([&] {
    script::select_row(kWin, letters::kResultGrid, 3);
    script::click(kWin, "btnedit");
    script::step([&] {
      EXPECT_EQ(script::active_windows(), (std::vector<std::string>{"winsub", "winsub2"}));
      EXPECT_EQ(kit::get("winsub2", "text1", "Value").text(), "L3");
    });
    script::click("winsub2", "btn2");  // back
    script::step([&] {
      EXPECT_EQ(script::active_windows(), (std::vector<std::string>{"winsub"}));
      EXPECT_EQ(grid_value(), 3);
    });
  });
}

// --- the lines the handlers report, against the step map

// The step whose range holds the relative line.
std::string step_at(int relative) {
  for (const letters::StepText& s : letters::all_steps())
    if (s.first != 0 && s.first <= relative && relative <= s.last) return s.text;
  return "";
}

// Every line the handlers set while they run stands in a design step of
// their own procedure; a search with every box ticked and a delete pass over
// every statement their steps name.
TEST_F(SearchWindow, TheLinesTheHandlersReportAreTheirSteps) {
  std::vector<Letter> l = five_letters();
  l[0] = {.letnum = "L1", .letname = "lease of the hall", .letregion = "Works", .letdate = "2024/03/01",
          .recdate = "2024/03/01", .letrem = "2024/03/01", .letdep = "Accounts", .motnum1 = true, .motnum2 = true,
          .motnum3 = true};
  open_register(l);
  std::map<std::string, std::set<std::string>> reported;  // procedure -> step texts
  std::vector<std::string> strays;
  const std::map<std::string, std::pair<int, int>> ranges = {
      {"FINDLET", {296, 530}}, {"BROWSECLICK", {845, 851}}, {"DOFILTER", {855, 925}}, {"STARFIND", {926, 942}},
      {"LETPASS", {943, 950}}, {"LETDEL", {951, 963}},      {"CHECKDATEIN", {964, 975}}};
  rt::set_line_observer([&](const rt::Frame& f) {
    auto range = ranges.find(f.name);
    if (range == ranges.end()) return;
    int relative = f.line - letters::kBaseLine;
    std::string step = step_at(relative);
    if (relative < range->second.first || relative > range->second.second || step.empty())
      strays.push_back(f.name + " " + std::to_string(f.line));
    reported[f.name].insert(step);
  });
  const rt::Value day = rt::Value(rtl::date_from_ymd(2024, 3, 1));
  search_window([&] {
    for (const char* box : {"check1", "check2", "check3", "check4", "check6", "check11", "check8", "check9",
                            "check10", "checkdep"})
      script::click(kWin, box);
    script::type(kWin, "text1", rt::Value("L1"));
    script::type(kWin, "text2", rt::Value("lease hall"));
    script::type(kWin, "text3", rt::Value("Works"));
    script::type(kWin, "textdep", rt::Value("Acc"));
    for (const char* picker : {"datepicker1", "datepicker2", "datepicker3", "datepicker4", "datepicker5", "datepicker6"})
      script::type(kWin, picker, day);
    script::click(kWin, "btn1");
    script::step([&] { EXPECT_EQ(grid_value(), 1); });
    script::click(kWin, "btn2");
    script::click(kWin, "btndel");  // record 1: the selection becomes 1 again
    // The filter runs STARFIND and CHECKDATEIN on the record's texts without
    // a call level; called by name they run with their own.
    script::step([] {
      rt::call("STARFIND", {rt::Value("lease"), rt::Value("lease of the hall")});
      rt::call("CHECKDATEIN", {rt::Value("2024/03/01"), rt::Value("2024/01/01"), rt::Value("2024/12/31")});
    });
  });
  EXPECT_TRUE(strays.empty()) << strays.front();
  // every statement of DOFILTER but the ends of its blocks
  std::set<std::string> dofilter;
  for (const letters::StepText& st : letters::steps_dofilter()) {
    std::string text = st.text;
    if (st.first != 0 && text.rfind("Define Procedure", 0) != 0 && text != "END OF IF STATEMENT" &&
        text != "End of Procedure")
      dofilter.insert(text);
  }
  EXPECT_EQ(reported["DOFILTER"], dofilter);
  EXPECT_EQ(reported["LETDEL"],
            (std::set<std::string>{"vmyid = winsub.browse1.Value", "Goto Record Number vmyid",
                                   "Delete Record (Mark for deletion)", "Pack", "vmyid = vmyid - 1",
                                   "IF ( vmyid < 1 )", "vmyid = 1", "winsub.browse1.Value := vmyid",
                                   "winsub.browse1.Refresh ( )", "winsub.browse1.SetFocus ( )"}));
  EXPECT_TRUE(reported["FINDLET"].count("Set Filter To &myse"));
  EXPECT_TRUE(reported["FINDLET"].count("Activate window"));
  EXPECT_EQ(reported["STARFIND"], (std::set<std::string>{"p1 = StrTran ( p1 , ' ' , '*' )"}));
  EXPECT_EQ(reported["CHECKDATEIN"], (std::set<std::string>{"mycode"}));
  EXPECT_EQ(reported["LETPASS"].size(), 6u);
}

class HandlerLines : public SearchWindow {
 protected:
  // Runs the handler inside the search window with the letters table closed
  // under it, and answers the step of the line its frame stood on when the
  // first failure reached the handler.
  std::string failing_step(const char* control, const char* procedure) {
    open_register(five_letters());
    test_support::RecordingHandler handler;
    search_window([&] {
      script::step([] { table::close(); });
      script::click(kWin, control);
      if (std::string(control) == "btnedit") script::click("winsub2", "btn2");  // the edit window opens all the same
    });
    if (handler.errors.empty()) return "no failure";
    EXPECT_EQ(handler.errors.front()->gencode, rt::kErrNoTable);
    return step_at(handler.line_in(procedure) - letters::kBaseLine);
  }
};

TEST_F(HandlerLines, AFailureIsReportedOnTheStatementsLine) {
  EXPECT_EQ(failing_step("btndel", "LETDEL"), "Goto Record Number vmyid");
  EXPECT_EQ(failing_step("btn2", "LETPASS"), "Goto Record Number vmyid");
  EXPECT_EQ(failing_step("btnedit", "BROWSECLICK"), "Goto Record Number vmyid");
  EXPECT_EQ(failing_step("btn1", "DOFILTER"), "Set Filter To &myse");
}

TEST_F(HandlerLines, FindletWithoutTheTableFailsAtItsFilter) {
  test_support::RecordingHandler handler;
  search_window([] {});
  ASSERT_FALSE(handler.errors.empty());
  EXPECT_EQ(step_at(handler.line_in("FINDLET") - letters::kBaseLine), "Set Filter To &myse");
}

}  // namespace
