// The window kit's model through its scripted backend: values, windows by
// name, modal activation over the main window, the program's end, the record
// grid over a real table in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "errors/errors.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_script.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The handlers of these tests write what they see into one log.
std::vector<std::string>& events() {
  // The static lives as long as the process, so entries from one test are still there when the
  // next begins; SetUp empties the log, and the index and whole-list comparisons below depend on
  // that.
  static std::vector<std::string> log;
  return log;
}
void note(const std::string& what) { events().push_back(what); }

// Tests queue the user's actions with kit::script first and call kit::activate last, because
// activation keeps control until its window is gone and works through the queue meanwhile. Checks
// that must happen while a window is open therefore go into the queue too, as a step.
class KitScript : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::script::reset();
    events().clear();
    // The program's end becomes a thrown rt::ProcessEnded, which the tests catch; the test process
    // itself has to go on.
    rt::end_by_exception();
    // A message box becomes a log entry, so nothing waits for an answer. The text \"saved\" with
    // the title \"title\" is noted as \"box title: saved\"; the kind is not recorded.
    kit::set_box_handler([](kit::BoxKind, const std::string& text, const std::string& title) {
      note("box " + title + ": " + text);
    });
    // Windows, menus and buttons name their handlers by these strings, so a name here must match
    // the one in define_main or define_sub.
    rt::register_procedure("T_OPEN", [](rt::Args&) { note("open main"); return rt::Value(); });
    rt::register_procedure("T_CLOSE", [](rt::Args&) { note("close main"); return rt::Value(); });
    rt::register_procedure("T_SUBOPEN", [](rt::Args&) { note("open sub"); return rt::Value(); });
    rt::register_procedure("T_SUBCLOSE", [](rt::Args&) { note("close sub"); return rt::Value(); });
    // The window is defined as \"win1\" and released as \"WIN1\", so this also relies on window
    // names being matched without regard to case, as does T_BACK with \"Sub\".
    rt::register_procedure("T_EXIT", [](rt::Args&) { kit::release("WIN1"); return rt::Value(); });
    rt::register_procedure("T_BACK", [](rt::Args&) { kit::release("Sub"); return rt::Value(); });
    rt::register_procedure("T_SAVE", [](rt::Args&) {
      note("save " + kit::get("sub", "text1", "Value").text());
      kit::message_box(kit::BoxKind::Info, "saved", "title");
      return rt::Value();
    });
    // The activation of the modal window runs nested inside this handler and returns once sub is
    // released, so \"sub returned\" comes after \"close sub\" in the log. When the program ends
    // meanwhile, ProcessEnded passes through here and that note is never written.
    rt::register_procedure("T_NEW", [](rt::Args&) {
      define_sub();
      kit::method("sub", "", "Center");
      kit::activate("sub");
      note("sub returned");
      return rt::Value();
    });
  }
  // The script, the box handler and the end hook belong to the process, not to the fixture, so
  // they are reset here to keep them from reaching later tests.
  void TearDown() override {
    kit::script::reset();
    kit::set_box_handler(nullptr);
    rt::set_end_hook(nullptr);
  }

  // The same two handlers hang on the context menu, the main menu and the tool bar. The menu
  // caption \"  exit\" has two leading blanks, and a script that chooses it gives the same blanks.
  static void define_main() {
    kit::define_window({.name = "win1", .title = rt::ar(u8"برنامج الارشيف"), .place = {0, 0, 800, 600},
                        .background = kit::Color{64, 128, 128}, .icon = "ZYRTICON",
                        .init_event = "T_OPEN", .release_event = "T_CLOSE"});
    kit::define_context_menu("win1", {{"new", "T_NEW"}, kit::separator(), {"  exit", "T_EXIT"}});
    kit::define_main_menu("win1", {{"file", {{"new", "T_NEW"}, kit::separator(), {"  exit", "T_EXIT"}}}});
    kit::define_tool_bar({.window = "win1", .name = "Toolbar1", .font = {"arial", 18},
                          .buttons = {{"toolbarbtn1", "new", "wzedit.bmp", "tip", "T_NEW"},
                                      {"toolbarbtn3", "exit", "wzclose.bmp", "tip", "T_EXIT"}}});
  }
  // Modal, so the main window is disabled while this one is active, and without a system menu, so
  // btn2 is the way for a user to leave it. T_SAVE reads text1 by name, so that control must exist
  // before btn1 is clicked.
  static void define_sub() {
    kit::define_window({.name = "sub", .title = "sub", .place = {10, 10, 750, 611}, .modal = true,
                        .system_menu = false, .minimize_box = false, .maximize_box = false,
                        .sizable = false, .init_event = "T_SUBOPEN", .release_event = "T_SUBCLOSE"});
    kit::define_control({.window = "sub", .name = "text1", .kind = kit::ControlKind::TextBox});
    kit::define_control({.window = "sub", .name = "btn1", .kind = kit::ControlKind::Button,
                         .caption = "save", .click_event = "T_SAVE"});
    kit::define_control({.window = "sub", .name = "btn2", .kind = kit::ControlKind::Button,
                         .caption = "back", .click_event = "T_BACK"});
  }
};

// --- values as the program sets them and as a user types them

struct ValueCase {
  const char* what;
  kit::ControlKind kind;
  rt::Value set;
  rt::Value expected;
};

// Each case sets a value on a control of its own and reads it back, comparing type and content.
// All controls get two items, which is why list box value 2 is kept and 3 reads back as 0.
TEST_F(KitScript, ValuesFollowTheControlKind) {
  kit::define_window({.name = "w", .title = "w", .modal = true});
  std::vector<ValueCase> cases = {
      {"text box drops trailing blanks", kit::ControlKind::TextBox, rt::Value("15   "), rt::Value("15")},
      {"text box keeps leading blanks", kit::ControlKind::TextBox, rt::Value("  a"), rt::Value("  a")},
      {"text box at most 255", kit::ControlKind::TextBox, rt::Value(std::string(300, 'x')),
       rt::Value(std::string(255, 'x'))},
      {"edit box unchanged", kit::ControlKind::EditBox, rt::Value("a\r\nb  "), rt::Value("a\r\nb  ")},
      {"edit box at most 64738", kit::ControlKind::EditBox, rt::Value(std::string(70000, 'y')),
       rt::Value(std::string(64738, 'y'))},
      {"check box true", kit::ControlKind::CheckBox, rt::Value(true), rt::Value(true)},
      {"check box non-logical", kit::ControlKind::CheckBox, rt::Value("T"), rt::Value(false)},
      {"list box item 2", kit::ControlKind::ListBox, rt::Value(2), rt::Value(2)},
      {"list box 0 selects none", kit::ControlKind::ListBox, rt::Value(0), rt::Value(0)},
      {"list box past the items", kit::ControlKind::ListBox, rt::Value(3), rt::Value(0)},
      {"date picker keeps a date", kit::ControlKind::DatePicker, rt::Value(rt::Date{2451545}),
       rt::Value(rt::Date{2451545})},
  };
  int n = 0;
  for (const ValueCase& c : cases) {
    // A fresh name for each case (c1, c2 and so on) keeps an earlier case's value from showing
    // through.
    std::string name = "c" + std::to_string(++n);
    kit::define_control({.window = "w", .name = name, .kind = c.kind, .items = {"one", "two"}});
    kit::set("w", name, "Value", c.set);
    // Window, control and property are spelled in another case than when they were set, so the
    // lookup of all three is covered as well.
    rt::Value got = kit::get("W", rt::upper(name), "value");
    EXPECT_EQ(got.type(), c.expected.type()) << c.what;
    if (got.is_text()) { EXPECT_EQ(got.text(), c.expected.text()) << c.what; }
    if (got.is_number()) { EXPECT_EQ(got.number(), c.expected.number()) << c.what; }
    if (got.is_logical()) { EXPECT_EQ(got.logical(), c.expected.logical()) << c.what; }
    if (got.is_date()) { EXPECT_EQ(got.date().day, c.expected.date().day) << c.what; }
  }
}

// A date picker defined without a value already holds a date, and setting an empty value gives
// that same date again, not an empty one. The text box starts as an empty text and the check box
// as false.
TEST_F(KitScript, ControlsStartAsDefined) {
  kit::define_window({.name = "w", .title = "w", .modal = true});
  kit::define_control({.window = "w", .name = "list1", .kind = kit::ControlKind::ListBox,
                       .items = {"a", "b "}, .selected = 1});
  kit::define_control({.window = "w", .name = "d1", .kind = kit::ControlKind::DatePicker, .place = {1, 2, 130, 30}});
  kit::define_control({.window = "w", .name = "c1", .kind = kit::ControlKind::CheckBox, .caption = "x"});
  kit::define_control({.window = "w", .name = "t1", .kind = kit::ControlKind::TextBox});
  EXPECT_EQ(kit::get("w", "list1", "Value").number(), 1);
  rt::Value d = kit::get("w", "d1", "Value");
  ASSERT_TRUE(d.is_date());
  EXPECT_FALSE(d.date().empty());
  kit::set("w", "d1", "Value", rt::Value());  // no value: today
  EXPECT_EQ(kit::get("w", "d1", "Value").date().day, d.date().day);
  EXPECT_FALSE(kit::get("w", "c1", "Value").logical());
  EXPECT_EQ(kit::get("w", "t1", "Value").text(), "");
  EXPECT_EQ(kit::get("w", "c1", "Caption").text(), "x");
}

// Blanks at the end survive typing, while a value set by the program loses them (see the text box
// cases above). The log entry is \"save \" plus \"  abc  \", hence three blanks after the word; it
// is the third entry, after \"open main\" and \"open sub\".
TEST_F(KitScript, TypedTextKeepsItsBlanks) {
  define_main();
  kit::script::choose("win1", "new");
  kit::script::type("sub", "text1", rt::Value("  abc  "));
  kit::script::click("sub", "btn1");
  kit::script::click("sub", "btn2");
  kit::script::close("win1");
  EXPECT_THROW(kit::activate("win1"), rt::ProcessEnded);
  ASSERT_GE(events().size(), 3u);
  EXPECT_EQ(events()[2], "save   abc  ");
}

// --- windows, modal activation and the program's end

TEST_F(KitScript, ModalWindowRunsOverTheMainWindowAndReturns) {
  define_main();
  EXPECT_TRUE(kit::window_exists("WIN1"));
  EXPECT_NE(kit::window_handle("Win1"), 0u);
  EXPECT_EQ(kit::window_handle("win1"), kit::window_handle("WIN1"));
  EXPECT_EQ(kit::window_handle("nowhere"), 0u);

  // The button runs T_NEW, which activates sub, so the queued actions from here to the click on
  // btn2 are carried out inside that nested activation.
  kit::script::press_tool("win1", "toolbarbtn1");
  kit::script::step([] {
    EXPECT_EQ(kit::script::active_windows(), (std::vector<std::string>{"win1", "sub"}));
    EXPECT_FALSE(kit::script::enabled("win1"));
    EXPECT_TRUE(kit::script::enabled("sub"));
  });
  kit::script::type("sub", "text1", rt::Value("7"));
  kit::script::click("sub", "btn1");
  kit::script::click("sub", "btn2");
  // By now btn2 has released sub: the window no longer exists, not merely hidden, and win1 takes
  // input again.
  kit::script::step([] {
    EXPECT_TRUE(kit::script::enabled("win1"));
    EXPECT_FALSE(kit::window_exists("sub"));
  });
  kit::script::choose("win1", "  exit");
  try {
    kit::activate("win1");
    // Releasing the main window ends the program by exception, so a normal return from its
    // activation is an error.
    FAIL() << "the main window's activation returned";
  } catch (const rt::ProcessEnded& e) {
    EXPECT_EQ(e.code, 0);
    EXPECT_EQ(e.kind, rt::EndKind::Immediate);
  }
  EXPECT_EQ(events(), (std::vector<std::string>{"open main", "open sub", "save 7", "box title: saved",
                                                "close sub", "sub returned", "close main"}));
  // No queued action may be left over, which shows that the end came at the last one and not
  // earlier.
  EXPECT_EQ(kit::script::pending(), 0u);
}

// Release events run from the innermost window outwards, sub before win1. The log has no \"sub
// returned\", since the end of the program leaves T_NEW without going back to it.
TEST_F(KitScript, ReleasingTheMainWindowRunsEveryActiveWindowsReleaseEvent) {
  define_main();
  kit::script::choose("win1", "new");
  kit::script::step([] { kit::release("win1"); });
  EXPECT_THROW(kit::activate("win1"), rt::ProcessEnded);
  EXPECT_EQ(events(), (std::vector<std::string>{"open main", "open sub", "close sub", "close main"}));
  EXPECT_FALSE(kit::window_exists("win1"));
}

// The log holds just the open and close events; a question to the user would have added a \"box\"
// entry between them.
TEST_F(KitScript, TheCloseBoxEndsTheProgramWithoutAQuestion) {
  define_main();
  kit::script::close("win1");
  EXPECT_THROW(kit::activate("win1"), rt::ProcessEnded);
  EXPECT_EQ(events(), (std::vector<std::string>{"open main", "close main"}));
}

// The first choice opens sub; the second is then aimed at a disabled window. The ScriptError comes
// out through both activations, the nested one and the outer one.
TEST_F(KitScript, TheUserCannotReachTheMainWindowUnderAModalOne) {
  define_main();
  kit::script::choose("win1", "new");
  kit::script::choose("win1", "new");  // the main window is disabled now
  EXPECT_THROW(kit::activate("win1"), kit::script::ScriptError);
}

// define_sub sets system_menu to false, so the script may not do what a user could not do either.
TEST_F(KitScript, AModalWindowWithoutSystemMenuHasNoCloseBox) {
  define_main();
  kit::script::choose("win1", "new");
  kit::script::close("sub");
  EXPECT_THROW(kit::activate("win1"), kit::script::ScriptError);
}

// With the queue empty, activation throws instead of waiting for ever, so a test that forgets to
// close its window fails and does not hang.
TEST_F(KitScript, AWindowWaitingWithNothingQueuedIsReported) {
  define_main();
  EXPECT_THROW(kit::activate("win1"), kit::script::ScriptError);
}

// The new definition brings new controls, so \"old\" is gone. T_NEW relies on this, as it defines
// sub again each time it runs. An empty control name addresses the window itself.
TEST_F(KitScript, AWindowDefinedAnewReplacesTheEarlierOne) {
  define_sub();
  kit::set("sub", "text1", "Value", rt::Value("old"));
  define_sub();
  EXPECT_EQ(kit::get("sub", "text1", "Value").text(), "");
  EXPECT_EQ(kit::get("sub", "", "Caption").text(), "sub");
}

// --- the record grid over a real table

// A filter given as a block that counts how many records it was asked about.
struct CountingFilter : rt::Block {
  // Points at the fixture's counter, so the filter must not be asked again once the fixture is
  // gone; KitGrid closes its tables in TearDown for that reason too.
  long* asked;
  std::function<bool(long)> passes;
  CountingFilter(long* a, std::function<bool(long)> p) : asked(a), passes(std::move(p)) {}
  // The arguments are ignored: the question is about the record the table stands on at the moment,
  // so whoever evaluates the filter has to move the table there first.
  rt::Value eval(const rt::ValueList&) override {
    ++*asked;
    return rt::Value(passes(table::record_number()));
  }
  std::string source() const override { return "counting"; }
};

class KitGrid : public KitScript {
 protected:
  void SetUp() override {
    KitScript::SetUp();
    path = dir.file("mydata.dbf");
    std::string fault;
    ASSERT_TRUE(table::create(path, {{"LETNUM", 'C', 10}, {"LETMAN", 'C', 20}, {"LETTYPE", 'N', 1}}, &fault)) << fault;
    table::select_area(1);
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  }
  // Tables are closed while the counter and the temporary folder, both members of the fixture,
  // still exist.
  void TearDown() override {
    table::close_all();
    KitScript::TearDown();
  }
  // Record i gets LETNUM \"N\" plus i, and LETTYPE 1 for odd and 2 for even numbers. LETMAN stays
  // blank. In a new table i is also the record number, which the tests use to tell rows apart.
  void add_records(int n) {
    for (int i = 1; i <= n; ++i) {
      ASSERT_TRUE(table::append_blank());
      table::field_set("LETNUM", rt::Value("N" + std::to_string(i)));
      table::field_set("LETTYPE", rt::Value(i % 2 == 0 ? 2 : 1));
    }
  }
  // Replacing the filter does not reset the counter; a test that counts questions sets asked to 0
  // itself, just before the part it measures.
  void filter(std::function<bool(long)> passes) {
    table::set_filter(std::make_shared<CountingFilter>(&asked, std::move(passes)), "counting");
  }
  // The alias is the table's file name without its extension. LETMAN is the first column and
  // LETNUM the second, so LETNUM is cell 1 in a row from grid_rows but column 2 for edit_cell.
  void define_grid() {
    kit::define_window({.name = "winsub", .title = "search", .modal = true});
    kit::define_control({.window = "winsub", .name = "browse1", .kind = kit::ControlKind::Grid,
                         .place = {18, 347, 710, 150}, .font = {"Arial", 14}, .alias = "mydata",
                         .columns = {{"man", "LETMAN", 200, true}, {"num", "LETNUM", 100, true}}});
  }
  // A grid's value is the record number of the selected row, not its position among the rows, and
  // 0 when no row is selected.
  long grid_value() { return static_cast<long>(kit::get("winsub", "browse1", "Value").number()); }

  test_support::TempDir dir;
  std::string path;
  long asked = 0;
};

// Of six records 2, 4 and 6 pass, so there are three rows although ten were asked for. The field
// is 10 characters wide and padded with blanks, hence the trimming.
TEST_F(KitGrid, RowsAreTheRecordsThatPassTheFilter) {
  add_records(6);
  filter([](long r) { return r % 2 == 0; });
  table::go_top();
  define_grid();
  EXPECT_EQ(grid_value(), 2);  // the table's current record, the first row
  auto rows = kit::script::grid_rows("winsub", "browse1", 10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rt::trim_end(rows[0][1]), "N2");
  EXPECT_EQ(rt::trim_end(rows[2][1]), "N6");
}

TEST_F(KitGrid, SettingTheValueSelectsOnlyARecordThatIsARow) {
  add_records(6);
  filter([](long r) { return r != 3; });
  table::go_to(5);
  define_grid();
  EXPECT_EQ(grid_value(), 5);
  struct Case {
    long set;
    long expected;
  };
  // The order matters, as each case starts from the selection the one before it left. 4 is
  // accepted; 0, -1, 7 (past the last record) and 3 (filtered out) leave it at 4; 6 and 1 are rows
  // and are taken.
  for (Case c : {Case{4, 4}, Case{0, 4}, Case{-1, 4}, Case{7, 4}, Case{3, 4}, Case{6, 6}, Case{1, 1}}) {
    kit::set("winsub", "browse1", "Value", rt::Value(c.set));
    EXPECT_EQ(grid_value(), c.expected) << "set " << c.set;
  }
  EXPECT_EQ(table::record_number(), 5) << "the table's current record stays";
}

TEST_F(KitGrid, RefreshKeepsTheSelectionWhereItStillPasses) {
  add_records(6);
  // The filter captures this by reference, so flipping it changes which records pass without a new
  // filter being set, and the grid learns of it at Refresh.
  bool only_even = false;
  filter([&](long r) { return !only_even || r % 2 == 0; });
  table::go_top();
  define_grid();
  kit::set("winsub", "browse1", "Value", rt::Value(4));
  only_even = true;
  kit::method("winsub", "browse1", "Refresh");
  EXPECT_EQ(grid_value(), 4);
  kit::set("winsub", "browse1", "Value", rt::Value(3));  // no longer a row: ignored
  EXPECT_EQ(grid_value(), 4);
  table::go_to(6);
  only_even = false;
  // Record 5 passes as well and comes before 6, so the expected 6 shows that the grid falls back
  // to the table's current record and not to the first row.
  filter([](long r) { return r == 6 || r == 5; });
  kit::method("winsub", "browse1", "Refresh");
  EXPECT_EQ(grid_value(), 6) << "the table's current record when the selection no longer passes";
  EXPECT_EQ(table::record_number(), 6);
  // Neither the selection nor the current record passes now, so the value drops to 0.
  filter([](long) { return false; });
  kit::method("winsub", "browse1", "Refresh");
  EXPECT_EQ(grid_value(), 0);
  EXPECT_TRUE(kit::script::grid_rows("winsub", "browse1", 5).empty());
}

TEST_F(KitGrid, AnEmptyTableShowsNoRows) {
  table::go_top();
  define_grid();
  EXPECT_EQ(grid_value(), 0);
  kit::set("winsub", "browse1", "Value", rt::Value(1));
  EXPECT_EQ(grid_value(), 0);
}

TEST_F(KitGrid, ShowingTheFirstRowsDoesNotWalkTheWholeTable) {
  add_records(2000);
  filter([](long) { return true; });
  table::go_top();
  // Reset after go_top, so that the questions asked by the positioning are not charged to the
  // grid.
  asked = 0;
  define_grid();
  kit::script::grid_rows("winsub", "browse1", 8);
  kit::method("winsub", "browse1", "Refresh");
  kit::script::grid_rows("winsub", "browse1", 8);
  EXPECT_LT(asked, 200) << "the filter was asked about " << asked << " records";
}

TEST_F(KitGrid, RefreshFindsTheSelectedRowInOnePass) {
  add_records(3000);
  filter([](long r) { return r % 2 == 1; });
  table::go_top();
  define_grid();
  kit::set("winsub", "browse1", "Value", rt::Value(2999));
  ASSERT_EQ(grid_value(), 2999);
  // A passing record far from the selection: it shows that Refresh puts the table back where it
  // was, and it is the row to fall back to once 2001 is filtered out.
  table::go_to(17);
  asked = 0;
  kit::method("winsub", "browse1", "Refresh");
  EXPECT_EQ(grid_value(), 2999);
  EXPECT_EQ(table::record_number(), 17);
  // every record up to the selected one once, and a few more questions at most
  EXPECT_GE(asked, 2999);
  EXPECT_LE(asked, 3010) << "the filter was asked about " << asked << " records";
  // a selection that no longer passes: none of the later rows is read
  kit::set("winsub", "browse1", "Value", rt::Value(2001));
  filter([](long r) { return r % 2 == 1 && r != 2001; });
  asked = 0;
  kit::method("winsub", "browse1", "Refresh");
  EXPECT_EQ(grid_value(), 17) << "the table's current record";
  // The search may stop soon after 2001, where the selection was expected; reading on to the end
  // of the table would cost about 3000 questions.
  EXPECT_LE(asked, 2010);
}

TEST_F(KitGrid, EditingACellWritesTheFieldAtOnce) {
  add_records(3);
  table::go_top();
  define_grid();
  kit::script::select_row("winsub", "browse1", 2);
  kit::script::edit_cell("winsub", "browse1", 1, "Ahmad");
  kit::script::edit_cell("winsub", "browse1", 2, "changed", false);  // Escape
  kit::script::step([] { kit::release("winsub"); });
  // The table stands on record 1 when the activation starts, yet the edit reaches record 2, the
  // selected row, and afterwards the table is on record 1 again.
  table::go_to(1);
  // This returns normally, unlike the activation of win1: the window is modal, and the queued
  // release closes it without ending the program.
  kit::activate("winsub");
  EXPECT_EQ(table::record_number(), 1);
  table::go_to(2);
  EXPECT_EQ(rt::trim_end(table::field_get("LETMAN").text()), "Ahmad");
  EXPECT_EQ(rt::trim_end(table::field_get("LETNUM").text()), "N2");
}

TEST_F(KitGrid, TheProgramsEndClosesEveryTable) {
  add_records(1);
  define_main();
  kit::script::close("win1");
  EXPECT_THROW(kit::activate("win1"), rt::ProcessEnded);
  EXPECT_FALSE(table::is_open());
}

// --- the kit's own fatal errors

TEST_F(KitScript, AnUnknownNameIsTheKitsOwnFatalError) {
  errors::install();
  test_support::TempDir folder;
  const fs::path log = folder.path() / "ErrorLog.htm";
  // Sends the error log to the temporary folder, where it is read back at the end of the test.
  rt::call("_SETERRORLOGFILE", {rt::Value(log.string())});
  kit::define_window({.name = "w", .title = "w", .modal = true});
  struct Case {
    const char* what;
    std::function<void()> fault;
    std::string text;
  };
  std::vector<Case> cases = {
      {"window", [] { kit::get("nowhere", "text1", "Value"); }, "Window nowhere not defined"},
      {"control", [] { kit::set("w", "text9", "Value", rt::Value("x")); }, "Control text9 not defined in window w"},
      {"method", [] { kit::method("w", "", "Explode"); }, "Unknown method Explode of window w"},
  };
  for (const Case& c : cases) {
    // The log is compared as a whole for each case, so the box of the case before must be gone.
    events().clear();
    try {
      c.fault();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": the fault went unnoticed";
    } catch (const rt::ProcessEnded& e) {
      EXPECT_EQ(e.code, 0) << c.what;
    }
    EXPECT_EQ(events(), (std::vector<std::string>{"box Runtime Error: " + c.text})) << c.what;
  }
  // Read once after all the cases, so each later error must have kept the earlier entries. Binary
  // mode leaves the line ends as they are, as the search below includes \"\\r\\n\".
  std::ifstream in(log, std::ios::binary);
  std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const Case& c : cases)
    EXPECT_NE(html.find(c.text + "<BR>\r\n<HR>\r\n</BODY></HTML>"), std::string::npos) << c.what;
}

}  // namespace
