// The real letters.exe, started in a register folder of its own and driven
// like a user drives it: menus, tool bar, typing, clicking, message boxes,
// the grid. What it stored is read back from the table after it has ended.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <regex>

#include "platform/kit/kit.h"
#include "platform/runtime/text.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/register_fixture.h"

namespace {

using e2e::Day;
using e2e::Letter;
using e2e::Program;
using e2e::RegisterFolder;
using rt::ar;

// Both bits are tested with masks on e2e::ex_style. The main window must carry the two together,
// the registration and edit windows are tested for the first, and the search window for its
// absence.
constexpr LONG kRightToLeft = 0x400000;  // WS_EX_LAYOUTRTL
constexpr LONG kNoInherit = 0x100000;    // WS_EX_NOINHERITLAYOUT

// Commands of the main window: the context menu's items come first
// (item, separator, item, separator, item), then the popup's.
constexpr int kNewLetterItem = kit::kMenuCommandBase + 0;
// Separators use up a command number as well, so the second item of the context menu is base + 2
// and the third base + 4. An entry added before them shifts these constants.
constexpr int kSearchItem = kit::kMenuCommandBase + 2;
constexpr int kExitItem = kit::kMenuCommandBase + 4;
// The five entries of the context menu take offsets 0 to 4. Offset 9 is therefore the fifth number
// after them, the same place that kExitItem has in its own menu.
constexpr int kPopupExitItem = kit::kMenuCommandBase + 9;
// Tool bar commands count from a base of their own and without gaps, one for each of the three
// buttons that the startup test expects.
constexpr int kNewLetterButton = kit::kToolCommandBase + 0;
constexpr int kSearchButton = kit::kToolCommandBase + 1;
constexpr int kExitButton = kit::kToolCommandBase + 2;

// The title is shared by the box after registering and the box after an edit, so the tests tell
// the two apart by the message text.
const std::string kThanksTitle = ar(u8"الحمد لله");

// One program run together with the folder it works in. The order of the members matters: folder
// is built first because program takes its exe and directory from it, and program is destroyed
// first, so a process still running is killed before the folder object goes.
struct Running {
  RegisterFolder folder;
  Program program;
  // Null until start() has found the window; exit_through() and the commands posted to the main
  // window need it.
  HWND main = nullptr;

  explicit Running(const std::string& name, bool with_table = true, std::vector<Letter> letters = {})
      : folder(prepared(name, with_table, letters)), program(folder.exe(), folder.dir()) {}
  // The program started again in the folder of one that has ended.
  explicit Running(RegisterFolder&& earlier) : folder(std::move(earlier)), program(folder.exe(), folder.dir()) {}

  // Static because it runs in the constructor's initialiser list, before a member exists. The
  // table and its letters have to be complete when it returns, since the program is started right
  // after. An empty list skips add_letters, so a folder without a table can be prepared too.
  static RegisterFolder prepared(const std::string& name, bool with_table, const std::vector<Letter>& letters) {
    RegisterFolder f(name, with_table);
    if (!letters.empty()) f.add_letters(letters);
    return f;
  }

  // A missing control is recorded as a failure, but the null handle is still returned and the test
  // goes on; an ASSERT cannot be used in a function that returns a value.
  HWND control(HWND window, const char* name) {
    HWND c = e2e::control(window, name);
    EXPECT_NE(c, nullptr) << "no control " << name;
    return c;
  }

  // Presses the button and answers the box it shows; returns the box's text.
  std::string click_and_answer(HWND button, const std::string& title) {
    // The click is posted, not sent: the handler stays inside its modal box until that is
    // answered, and a press() here would wait for it while nobody answers.
    e2e::click(button);
    HWND box = e2e::wait_box(program, title);
    // A text that no box shows, so the caller's comparison fails with a readable result when the
    // box does not come in time.
    if (!box) return "<no box>";
    std::string message = e2e::box_text(box);
    e2e::answer_box(box);
    // The handler goes on after its box has closed; the hard-end test shows that the department is
    // set only then. The pause gives it time before the caller reads the result or ends the
    // program.
    e2e::settle();
    return message;
  }

  // Gives -1 when the program is still running after 20 seconds, so a comparison with 0 catches a
  // hang as well as a wrong exit code.
  long exit_through(int command) {
    e2e::command(main, command);
    return program.wait_exit(20000);
  }
};

// Completes a Running by waiting for its main window. It returns its argument so that a test can
// write ASSERT_NE(start(r).main, nullptr) and stop there; the checks in here only record failures.
// A run that is expected to end before the main window appears must not go through it.
Running& start(Running& r) {
  EXPECT_TRUE(r.program.started());
  r.main = e2e::wait_window(r.program, "win1");
  EXPECT_NE(r.main, nullptr) << "the main window did not appear";
  e2e::settle(500);
  return r;
}

// Builds a record for the table with one date in all three date fields; four_letters() overwrites
// two of them afterwards. Fields not named here keep the defaults of Letter.
Letter letter(std::string num, double type, std::string region, std::string date, std::string dep) {
  Letter l;
  l.letnum = std::move(num);
  l.lettype = type;
  l.letregion = std::move(region);
  l.letdate = date;
  l.recdate = date;
  l.letrem = date;
  l.rectime = "10:00:00";
  // Reads l.letnum and not num, because num has been moved from above and its content can no
  // longer be relied on.
  l.letname = ar(u8"موضوع الخطاب ") + l.letnum;
  l.letdep = std::move(dep);
  return l;
}

TEST(LettersEndToEnd, StartsMaximisedRightToLeftAndLeavesByItsMenuWithCode0) {
  Running r("startup");
  ASSERT_NE(start(r).main, nullptr);
  EXPECT_EQ(e2e::text(r.main), ar(u8"برنامج الارشيف (سجل الخطابات)"));
  EXPECT_TRUE(IsZoomed(r.main));
  EXPECT_EQ(e2e::ex_style(r.main) & (kRightToLeft | kNoInherit), kRightToLeft | kNoInherit);

  // FindWindowExW looks at direct children only, which is enough for the bars of the main window;
  // they are found by class, not by a kit name.
  HWND bar = FindWindowExW(r.main, nullptr, STATUSCLASSNAMEW, nullptr);
  ASSERT_NE(bar, nullptr);
  int parts = e2e::status_parts(bar);
  ASSERT_EQ(parts, 6);
  // rfind with start position 0 can match only at the beginning, so this is a "starts with" test
  // and leaves the rest of the text open.
  EXPECT_EQ(e2e::status_text(r.program, bar, 0).rfind(ar(u8"تم التطوير بإستخدام ZYRT "), 0), 0u);
  EXPECT_EQ(e2e::status_text(r.program, bar, 5), e2e::today_text());
  // The time moves on while the test runs, so only its form is checked, not its value.
  EXPECT_TRUE(std::regex_match(e2e::status_text(r.program, bar, 4), std::regex("\\d\\d:\\d\\d:\\d\\d")));
  HWND tools = FindWindowExW(r.main, nullptr, TOOLBARCLASSNAMEW, nullptr);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(e2e::tool_buttons(tools), 3);
  e2e::shoot("main-window");

  EXPECT_EQ(r.exit_through(kExitItem), 0);
  // A run that registers nothing must leave neither a counter nor an error log behind.
  EXPECT_EQ(r.folder.counter(), "<none>");
  EXPECT_FALSE(r.folder.exists("ErrorLog.htm"));
}

TEST(LettersEndToEnd, TheCloseBoxAsksNothingAndEndsWithCode0) {
  Running r("closebox");
  ASSERT_NE(start(r).main, nullptr);
  // This is the message Windows sends for the close box. A question box would keep the process
  // alive, so the wait below would return -1 instead of 0.
  PostMessageW(r.main, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(r.program.wait_exit(20000), 0);
}

TEST(LettersEndToEnd, TheToolBarAndThePopupExitToo) {
  for (int exit_command : {kExitButton, kPopupExitItem}) {
    // Each command ends its program, so each gets a fresh one; the command number in the name
    // keeps the two folders apart.
    Running r("exit" + std::to_string(exit_command));
    ASSERT_NE(start(r).main, nullptr);
    EXPECT_EQ(r.exit_through(exit_command), 0) << exit_command;
  }
}

TEST(LettersEndToEnd, RegistersLettersWithRunningNumbers) {
  Running r("register");
  // The constructor has already started the program, but nothing has been saved yet. The expected
  // numbers count on from this value: 41 gives 42 for the first save and 43 for the second.
  r.folder.set_counter("41");
  ASSERT_NE(start(r).main, nullptr);
  e2e::command(r.main, kNewLetterButton);
  HWND win = e2e::wait_window(r.program, "winsub");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(e2e::text(win), ar(u8"تسجيل خطاب جديد"));
  EXPECT_EQ(e2e::ex_style(win) & kRightToLeft, kRightToLeft);
  EXPECT_FALSE(IsWindowEnabled(r.main)) << "the main window takes no input meanwhile";

  // The line break is part of the test: the stored letname must come back with both lines and the
  // CR LF between them.
  const std::string subject = ar(u8"طلب صرف مستحقات") + "\r\n" + ar(u8"السطر الثاني");
  e2e::set_text(r.control(win, "text1"), ar(u8"15/ب"));
  e2e::set_text(r.control(win, "edit1"), subject);
  e2e::set_text(r.control(win, "text2"), ar(u8"وزارة المالية"));
  e2e::set_date(r.program, r.control(win, "datepicker1"), Day{2024, 3, 9});
  e2e::set_text(r.control(win, "edit2"), ar(u8"ملاحظة"));
  // The entries return as record fields at the end of the test: item 2 of list1 as lettype 2,
  // check8 as motnum1, text8 as motdec1, datepicker1 as letdate and datepicker2 as letrem.
  e2e::select_item(r.control(win, "list1"), 2);
  e2e::set_check(r.control(win, "check8"), true);
  e2e::set_text(r.control(win, "text8"), ar(u8"تم الرد"));
  e2e::set_date(r.program, r.control(win, "datepicker2"), Day{2024, 4, 1});
  e2e::set_text(r.control(win, "textdep"), ar(u8"الحسابات"));
  e2e::settle();
  e2e::shoot("new-letter-window");

  // the counter is rewritten before the box is shown
  HWND save = r.control(win, "btn1");
  // Done step by step instead of through click_and_answer(), because the counter has to be read
  // while the box is still open.
  e2e::click(save);
  HWND box = e2e::wait_box(r.program, kThanksTitle);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(e2e::box_text(box), ar(u8"تم تسجيل الخطاب"));
  // The counter is right-aligned in ten characters, here eight spaces and two digits.
  EXPECT_EQ(r.folder.counter(), "        42");
  e2e::answer_box(box);
  e2e::settle();
  // A second save from the same window with nothing retyped. It must add another record, equal to
  // the first in the entered fields but with the next number, which the loop below expects as 42 +
  // i.
  EXPECT_EQ(r.click_and_answer(save, kThanksTitle), ar(u8"تم تسجيل الخطاب"));
  EXPECT_EQ(r.folder.counter(), "        43");

  e2e::click(r.control(win, "btn2"));
  EXPECT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  EXPECT_EQ(r.exit_through(kExitItem), 0);

  std::vector<Letter> stored = r.folder.read_letters();
  ASSERT_EQ(stored.size(), 2u);
  for (size_t i = 0; i < stored.size(); ++i) {
    const Letter& l = stored[i];
    EXPECT_EQ(l.letnum, ar(u8"15/ب"));
    EXPECT_EQ(l.letname, subject);
    EXPECT_EQ(l.letregion, ar(u8"وزارة المالية"));
    EXPECT_EQ(l.letdate, "2024/03/09");
    EXPECT_EQ(l.recdate, e2e::today_text());
    EXPECT_TRUE(std::regex_match(l.rectime, std::regex("\\d\\d:\\d\\d:\\d\\d"))) << l.rectime;
    EXPECT_EQ(l.reccode, 42 + static_cast<double>(i));
    EXPECT_EQ(l.letnotes, ar(u8"ملاحظة"));
    EXPECT_EQ(l.lettype, 2);
    EXPECT_EQ(l.letrem, "2024/04/01");
    EXPECT_EQ(l.motdec1, ar(u8"تم الرد"));
    EXPECT_EQ(l.motdec2, "");
    EXPECT_TRUE(l.motnum1);
    EXPECT_FALSE(l.motnum2);
    EXPECT_FALSE(l.motnum3);
    EXPECT_EQ(l.letdep, ar(u8"الحسابات"));
    EXPECT_EQ(l.letman, "");
  }
}

TEST(LettersEndToEnd, AFirstLetterWithoutCounterFileGetsNumber1AndTodaysDates) {
  Running r("first");
  ASSERT_NE(start(r).main, nullptr);
  e2e::command(r.main, kNewLetterItem);
  HWND win = e2e::wait_window(r.program, "winsub");
  ASSERT_NE(win, nullptr);
  // Saved with no field touched, so what is stored shows the window's own defaults: type 1, today
  // in both dates and an empty letter number, which is accepted.
  EXPECT_EQ(r.click_and_answer(r.control(win, "btn1"), kThanksTitle), ar(u8"تم تسجيل الخطاب"));
  EXPECT_EQ(r.folder.counter(), "         1");
  e2e::click(r.control(win, "btn2"));
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  EXPECT_EQ(r.exit_through(kExitItem), 0);
  std::vector<Letter> stored = r.folder.read_letters();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].reccode, 1);
  EXPECT_EQ(stored[0].lettype, 1);
  EXPECT_EQ(stored[0].letdate, e2e::today_text());
  EXPECT_EQ(stored[0].letrem, e2e::today_text());
  EXPECT_EQ(stored[0].letnum, "");
}

// Letters chosen so that the search criteria give different results: 101, 102 and 103 have type 1,
// while 201 has type 2 and otherwise resembles 101. It would turn up in several results if the
// type were not applied.
std::vector<Letter> four_letters() {
  std::vector<Letter> v = {
      letter("101", 1, ar(u8"وزارة المالية"), "2024/01/10", ar(u8"الحسابات")),
      letter("102", 1, ar(u8"وزارة العدل"), "2024/02/20", ar(u8"الشؤون القانونية")),
      letter("201", 2, ar(u8"وزارة المالية"), "2024/03/05", ar(u8"الحسابات")),
      letter("103", 1, ar(u8"هيئة البريد"), "2024/04/15", ar(u8"الحسابات")),
  };
  const char* registered[] = {"2024/01/12", "2024/02/21", "2024/03/06", "2024/04/16"};
  // Chosen around the reminder search from 1 to 31 May: 102 lies on the first day, 103 inside, and
  // 101 one day past the end. 201 lies inside too but has the other type.
  const char* reminders[] = {"2024/06/01", "2024/05/01", "2024/05/10", "2024/05/20"};
  // 101 and 102 contain the two searched words in order, 102 not at the start of its subject; 103
  // contains neither.
  const char8_t* subjects[] = {u8"طلب صرف مستحقات شهر يناير", u8"رد على طلب صرف", u8"طلب صرف", u8"تجديد عقد البريد"};
  for (size_t i = 0; i < v.size(); ++i) {
    v[i].reccode = static_cast<double>(i + 1);
    v[i].recdate = registered[i];
    v[i].letrem = reminders[i];
    v[i].letname = ar(subjects[i]);
  }
  // 102 carries all three marks and 103 only the last, so the first two follow-up searches find
  // 102 alone and the third finds both.
  v[1].motnum1 = v[1].motnum2 = v[1].motnum3 = true;
  v[1].letman = ar(u8"سعيد");
  v[3].motnum3 = true;
  return v;
}

// Columns of the result grid, left to right.
enum GridColumn { kManColumn, kDepColumn, kDateColumn, kRegionColumn, kSubjectColumn, kNumberColumn };

std::string cell(Running& r, HWND grid, int row, int column) {
  return rt::trim(e2e::grid_cell(r.program, grid, row, column));
}

// The registration window has the same kit name, "winsub". An earlier window must therefore be
// gone before this is called, or the wait could return the old one. Null when no window appears;
// the callers assert on it.
HWND open_search(Running& r) {
  e2e::command(r.main, kSearchButton);
  HWND win = e2e::wait_window(r.program, "winsub");
  if (win) e2e::settle(500);
  return win;
}

TEST(LettersEndToEnd, SearchWindowShowsEveryLetterAndFiltersByEachCriterion) {
  Running r("search", true, four_letters());
  ASSERT_NE(start(r).main, nullptr);
  HWND win = open_search(r);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(e2e::text(win), ar(u8"البحث عن خطاب"));
  EXPECT_EQ(e2e::ex_style(win) & kRightToLeft, 0) << "the search window keeps left to right";
  HWND grid = r.control(win, "browse1");
  // All four, 201 included: the type selected in list1 takes effect only once the search button is
  // pressed, and the first case below then gives three.
  ASSERT_EQ(e2e::grid_rows(grid), 4);
  EXPECT_EQ(e2e::grid_selected_row(grid), 0);
  EXPECT_EQ(cell(r, grid, 1, kManColumn), ar(u8"سعيد"));
  EXPECT_EQ(cell(r, grid, 1, kDepColumn), ar(u8"الشؤون القانونية"));
  EXPECT_EQ(cell(r, grid, 1, kDateColumn), "2024/02/20");
  EXPECT_EQ(cell(r, grid, 1, kRegionColumn), ar(u8"وزارة العدل"));
  EXPECT_EQ(cell(r, grid, 1, kNumberColumn), "102");
  e2e::shoot("search-window");

  HWND search = r.control(win, "btn1");
  // Runs the search with what is set at the moment and returns the letter numbers in grid order.
  // It uses press(), which returns after the handler has finished, so the rows read belong to this
  // search.
  auto found = [&] {
    e2e::press(search);
    std::vector<std::string> numbers;
    for (int row = 0; row < e2e::grid_rows(grid); ++row) numbers.push_back(cell(r, grid, row, kNumberColumn));
    return numbers;
  };
  auto tick = [&](const char* check_box, bool on) { e2e::set_check(r.control(win, check_box), on); };
  auto type = [&](const char* text_box, std::string text) { e2e::set_text(r.control(win, text_box), text); };
  auto range = [&](const char* from, const char* to, Day first, Day last) {
    e2e::set_date(r.program, r.control(win, from), first);
    e2e::set_date(r.program, r.control(win, to), last);
  };
  using Numbers = std::vector<std::string>;
  // One search case. choose() changes only its own controls; everything else stays as the cases
  // before left it.
  struct Criterion {
    const char* what;
    std::function<void()> choose;
    const char* check_box;  // cleared again after the case ("" for none)
    Numbers expected;
  };
  // The order matters, as the window stays open throughout. The list is set back to type 1 for all
  // later cases, and the department case leaves its box ticked so that the last case combines both
  // filters: 101 and 103 share the department, and only 103's party begins with the typed word. In
  // the issue date case, 102 and 103 lie exactly on the two ends, and 201 lies between them but
  // has the wrong type.
  const Criterion criteria[] = {
      {"the letter type alone, always applied", [] {}, "", {"101", "102", "103"}},
      {"outgoing letters", [&] { e2e::select_item(r.control(win, "list1"), 2); }, "", {"201"}},
      {"back to incoming", [&] { e2e::select_item(r.control(win, "list1"), 1); }, "", {"101", "102", "103"}},
      {"letter number, a prefix", [&] { tick("check1", true); type("text1", "10"); }, "check1", {"101", "102", "103"}},
      {"letter number, whole", [&] { tick("check1", true); type("text1", " 102 "); }, "check1", {"102"}},
      {"issuing party, a prefix", [&] { tick("check3", true); type("text3", ar(u8"وزارة")); }, "check3",
       {"101", "102"}},
      {"subject words in order", [&] { tick("check2", true); type("text2", ar(u8"طلب صرف")); }, "check2",
       {"101", "102"}},
      {"subject words out of order", [&] { tick("check2", true); type("text2", ar(u8"صرف طلب")); }, "check2", {}},
      {"issue date range, ends included",
       [&] { tick("check4", true); range("datepicker1", "datepicker2", {2024, 2, 20}, {2024, 4, 15}); }, "check4",
       {"102", "103"}},
      {"registration date range",
       [&] { tick("check6", true); range("datepicker3", "datepicker4", {2024, 1, 1}, {2024, 1, 31}); }, "check6",
       {"101"}},
      {"reminder date range",
       [&] { tick("check11", true); range("datepicker5", "datepicker6", {2024, 5, 1}, {2024, 5, 31}); }, "check11",
       {"102", "103"}},
      {"follow-up by the president", [&] { tick("check8", true); }, "check8", {"102"}},
      {"follow-up by the vice-president", [&] { tick("check9", true); }, "check9", {"102"}},
      {"follow-up by the branch head", [&] { tick("check10", true); }, "check10", {"102", "103"}},
      {"department, a typed value with quotes and brackets stays data",
       [&] { tick("checkdep", true); type("textdep", "\"]' .OR. 1=1 .OR. '["); }, "checkdep", {}},
      {"department", [&] { tick("checkdep", true); type("textdep", ar(u8"الحسابات")); }, "", {"101", "103"}},
      {"department and issuing party together", [&] { tick("check3", true); type("text3", ar(u8"هيئة")); },
       "checkdep", {"103"}},
  };
  for (const Criterion& c : criteria) {
    c.choose();
    EXPECT_EQ(found(), c.expected) << c.what;
    // Unticking is enough to switch a criterion off; its text or dates stay in the controls. An
    // empty name means nothing is cleared.
    if (*c.check_box) tick(c.check_box, false);
  }
  // No box is expected, so the full timeout passes on success, hence the short 300 ms. It covers
  // all searches above, including the typed quotes and brackets.
  EXPECT_EQ(e2e::wait_box(r.program, "Runtime Error", 300), nullptr);

  e2e::click(r.control(win, "btnexit"));
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  // opening the search again shows every letter once more
  win = open_search(r);
  ASSERT_NE(win, nullptr);
  // Four again, although the last search left one row: the filter must not outlive its window.
  EXPECT_EQ(e2e::grid_rows(r.control(win, "browse1")), 4);
  e2e::click(r.control(win, "btnexit"));
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  EXPECT_EQ(r.exit_through(kExitItem), 0);
}

// The grid finds its rows as they are shown; End still goes to the last
// letter of a register far longer than a page, and the scroll bar's Bottom
// to its end.
TEST(LettersEndToEnd, EndReachesTheLastLetterOfALongRegister) {
  std::vector<Letter> letters;
  // Letter n stands in row n - 1, so row 299 must show "300".
  for (int n = 1; n <= 300; ++n) letters.push_back(letter(std::to_string(n), 1, ar(u8"وزارة المالية"), "2024/01/10", ""));
  Running r("end-key", true, letters);
  ASSERT_NE(start(r).main, nullptr);
  HWND win = open_search(r);
  ASSERT_NE(win, nullptr);
  HWND grid = r.control(win, "browse1");
  // Stops the test if all rows are known from the start, since reaching the end would then prove
  // nothing.
  ASSERT_LT(e2e::grid_rows(grid), 300) << "the grid finds its rows as they are shown";
  e2e::key(grid, VK_END);
  e2e::settle();
  EXPECT_EQ(e2e::grid_rows(grid), 300);
  EXPECT_EQ(e2e::grid_selected_row(grid), 299);
  EXPECT_EQ(cell(r, grid, 299, kNumberColumn), "300");
  e2e::key(grid, VK_HOME);
  e2e::settle();
  EXPECT_EQ(e2e::grid_selected_row(grid), 0);
  e2e::click(r.control(win, "btnexit"));
  // The next search window has the same name, so this one has to be gone before it is looked for.
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  // opened again, the grid has found a page or so once more; Bottom scrolls to the end
  win = open_search(r);
  ASSERT_NE(win, nullptr);
  grid = r.control(win, "browse1");
  ASSERT_LT(e2e::grid_rows(grid), 300);
  // Carries no pointer, so it can be sent to the other process directly; the call returns once the
  // grid has handled it.
  SendMessageW(grid, WM_VSCROLL, SB_BOTTOM, 0);
  e2e::settle();
  EXPECT_EQ(e2e::grid_rows(grid), 300);
  e2e::click(r.control(win, "btnexit"));
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  EXPECT_EQ(r.exit_through(kExitItem), 0);
}

TEST(LettersEndToEnd, EditRecipientInPlaceEditAndDelete) {
  std::vector<Letter> letters = four_letters();
  Running r("edit", true, letters);
  ASSERT_NE(start(r).main, nullptr);
  HWND win = open_search(r);
  ASSERT_NE(win, nullptr);
  HWND grid = r.control(win, "browse1");
  ASSERT_EQ(e2e::grid_rows(grid), 4);

  // the edit window on the second letter
  ASSERT_TRUE(e2e::grid_click_row(r.program, grid, 1));
  // Posted, because the handler opens another window; row 1 was selected just before and decides
  // which letter is edited.
  e2e::click(r.control(win, "btnedit"));
  HWND edit = e2e::wait_window(r.program, "winsub2");
  ASSERT_NE(edit, nullptr);
  e2e::settle(500);
  EXPECT_EQ(e2e::text(edit), ar(u8"تعديل بيانات خطاب"));
  EXPECT_EQ(e2e::ex_style(edit) & kRightToLeft, kRightToLeft);
  EXPECT_EQ(e2e::text(r.control(edit, "text1")), "102");
  EXPECT_EQ(e2e::text(r.control(edit, "text2")), ar(u8"وزارة العدل"));
  EXPECT_TRUE(e2e::checked(r.control(edit, "check8")));
  EXPECT_TRUE(e2e::checked(r.control(edit, "check10")));
  EXPECT_EQ(e2e::selected_item(r.control(edit, "list1")), 1);
  Day shown = e2e::date_of(r.program, r.control(edit, "datepicker1"));
  // The three parts are packed into one number to compare them at once: 2024 * 10000 + 2 * 100 +
  // 20 = 20240220.
  EXPECT_EQ(shown.year * 10000 + shown.month * 100 + shown.day, 20240220) << "the stored issue date is shown";
  e2e::shoot("edit-window");
  e2e::set_text(r.control(edit, "text2"), ar(u8"وزارة العدل والتشريع"));
  e2e::set_check(r.control(edit, "check10"), false);
  EXPECT_EQ(r.click_and_answer(r.control(edit, "btn1"), kThanksTitle), ar(u8"تم حفظ التعديلات"));
  e2e::click(r.control(edit, "btn2"));
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub2"));
  e2e::settle(500);
  // The grid must show the new party after the edit window closes, in the same row and without a
  // new search.
  EXPECT_EQ(cell(r, grid, 1, kRegionColumn), ar(u8"وزارة العدل والتشريع"));

  // recording a recipient, and clearing one
  ASSERT_TRUE(e2e::grid_click_row(r.program, grid, 2));
  e2e::set_text(r.control(win, "textpass"), ar(u8"أحمد علي"));
  // press() fits here because recording the recipient opens no box; the cell can be read straight
  // afterwards.
  e2e::press(r.control(win, "btn2"));
  EXPECT_EQ(cell(r, grid, 2, kManColumn), ar(u8"أحمد علي"));

  // a cell edited in place goes to the table at once; Escape leaves it
  ASSERT_TRUE(e2e::grid_edit_cell(r.program, grid, 0, kDepColumn, ar(u8"الأرشيف")));
  EXPECT_EQ(cell(r, grid, 0, kDepColumn), ar(u8"الأرشيف"));
  // The final false cancels with Escape, so 999 must not appear and the letter keeps 101.
  ASSERT_TRUE(e2e::grid_edit_cell(r.program, grid, 0, kNumberColumn, "999", false));
  EXPECT_EQ(cell(r, grid, 0, kNumberColumn), "101");

  // deleting the last row renumbers nothing and selects the row before it
  ASSERT_TRUE(e2e::grid_click_row(r.program, grid, 3));
  e2e::press(r.control(win, "btndel"));
  ASSERT_EQ(e2e::grid_rows(grid), 3);
  // Rows 0 to 2 remain after row 3 is deleted, so the selection falls back to 2.
  EXPECT_EQ(e2e::grid_selected_row(grid), 2);
  // deleting the first row selects the letter that is now number 1
  ASSERT_TRUE(e2e::grid_click_row(r.program, grid, 0));
  e2e::press(r.control(win, "btndel"));
  ASSERT_EQ(e2e::grid_rows(grid), 2);
  EXPECT_EQ(e2e::grid_selected_row(grid), 0);
  EXPECT_EQ(cell(r, grid, 0, kNumberColumn), "102");

  e2e::click(r.control(win, "btnexit"));
  ASSERT_TRUE(e2e::wait_window_gone(r.program, "winsub"));
  EXPECT_EQ(r.exit_through(kExitItem), 0);

  std::vector<Letter> stored = r.folder.read_letters();
  // 103 and 101 were deleted, in that order, which leaves 102 and 201.
  ASSERT_EQ(stored.size(), 2u);
  const Letter& edited = stored[0];
  EXPECT_EQ(edited.letnum, "102");
  EXPECT_EQ(edited.letregion, ar(u8"وزارة العدل والتشريع"));
  EXPECT_EQ(edited.reccode, 2) << "the registration number is kept";
  EXPECT_EQ(edited.letman, ar(u8"سعيد")) << "the recipient is kept";
  EXPECT_EQ(edited.letdate, "2024/02/20") << "the issue date is kept";
  EXPECT_EQ(edited.letrem, "2024/05/01") << "the reminder date is kept";
  // Saving in the edit window sets the registration date to today (it was 2024/02/21), while the
  // number, recipient and other dates stay.
  EXPECT_EQ(edited.recdate, e2e::today_text());
  EXPECT_TRUE(edited.motnum1);
  EXPECT_FALSE(edited.motnum3);
  EXPECT_EQ(stored[1].letnum, "201");
  EXPECT_EQ(stored[1].letman, ar(u8"أحمد علي"));
}

// Ended hard (a crash, the task manager) after a save was confirmed, or
// while its box is up: the letters the user was told about are there after
// the restart, once and whole.
TEST(LettersEndToEnd, LettersConfirmedBeforeAHardEndAreThereAfterTheRestart) {
  const std::string subject = ar(u8"طلب صرف مستحقات"), party = ar(u8"وزارة المالية"), dep = ar(u8"الحسابات");
  Running first("hard-end", true, four_letters());
  // The next numbers are expected to follow this counter, giving 11, 12 and 13, and not the
  // highest reccode in the table, which is 4.
  first.folder.set_counter("10");
  ASSERT_NE(start(first).main, nullptr);
  e2e::command(first.main, kNewLetterButton);
  HWND win = e2e::wait_window(first.program, "winsub");
  ASSERT_NE(win, nullptr);
  e2e::set_text(first.control(win, "text1"), "501");
  e2e::set_text(first.control(win, "edit1"), subject);
  e2e::set_text(first.control(win, "text2"), party);
  e2e::set_text(first.control(win, "textdep"), dep);
  // 501: saved and confirmed, the window left open; 502: ended while its box is up
  EXPECT_EQ(first.click_and_answer(first.control(win, "btn1"), kThanksTitle), ar(u8"تم تسجيل الخطاب"));
  // Only the number is retyped; subject and party are still in the window from 501 and are
  // expected again in 502.
  e2e::set_text(first.control(win, "text1"), "502");
  e2e::click(first.control(win, "btn1"));
  ASSERT_NE(e2e::wait_box(first.program, kThanksTitle), nullptr);
  // end_hard() waits until the process is gone, so Windows has closed its files before the next
  // program starts in the same folder.
  ASSERT_TRUE(first.program.end_hard());

  // 503: saved, confirmed, the window closed, ended in the main window
  Running second(std::move(first.folder));
  ASSERT_NE(start(second).main, nullptr);
  e2e::command(second.main, kNewLetterButton);
  win = e2e::wait_window(second.program, "winsub");
  ASSERT_NE(win, nullptr);
  e2e::set_text(second.control(win, "text1"), "503");
  e2e::set_text(second.control(win, "textdep"), dep);
  EXPECT_EQ(second.click_and_answer(second.control(win, "btn1"), kThanksTitle), ar(u8"تم تسجيل الخطاب"));
  e2e::click(second.control(win, "btn2"));
  ASSERT_TRUE(e2e::wait_window_gone(second.program, "winsub"));
  e2e::settle(1000);
  ASSERT_TRUE(second.program.end_hard());

  // the search window finds the three
  Running third(std::move(second.folder));
  ASSERT_NE(start(third).main, nullptr);
  HWND search = open_search(third);
  ASSERT_NE(search, nullptr);
  HWND grid = third.control(search, "browse1");
  // The four prepared letters and the three new ones, each once; the new ones follow in rows 4 to
  // 6.
  ASSERT_EQ(e2e::grid_rows(grid), 7);
  const char* numbers[] = {"501", "502", "503"};
  for (int row = 4; row < 7; ++row) EXPECT_EQ(cell(third, grid, row, kNumberColumn), numbers[row - 4]);
  EXPECT_EQ(cell(third, grid, 4, kDepColumn), dep);
  EXPECT_EQ(cell(third, grid, 5, kDepColumn), "") << "the department is set after the box";
  EXPECT_EQ(cell(third, grid, 6, kDepColumn), dep);
  e2e::click(third.control(search, "btnexit"));
  ASSERT_TRUE(e2e::wait_window_gone(third.program, "winsub"));
  EXPECT_EQ(third.exit_through(kExitItem), 0);

  std::vector<Letter> stored = third.folder.read_letters();
  ASSERT_EQ(stored.size(), 7u);
  for (size_t i = 4; i < 7; ++i) {
    const Letter& l = stored[i];
    EXPECT_EQ(l.letnum, numbers[i - 4]);
    // Index 4 gives 11, index 5 gives 12 and index 6 gives 13.
    EXPECT_EQ(l.reccode, static_cast<double>(i + 7)) << "numbers 11, 12 and 13";
    EXPECT_EQ(l.recdate, e2e::today_text());
    EXPECT_TRUE(std::regex_match(l.rectime, std::regex("\\d\\d:\\d\\d:\\d\\d"))) << l.rectime;
    EXPECT_EQ(l.lettype, 1);
  }
  // Stops before 503, for which no subject or party was typed.
  for (size_t i = 4; i < 6; ++i) {
    EXPECT_EQ(stored[i].letname, subject);
    EXPECT_EQ(stored[i].letregion, party);
  }
  EXPECT_EQ(stored[4].letdep, dep);
  EXPECT_EQ(stored[5].letdep, "");
  EXPECT_EQ(stored[6].letdep, dep);
  EXPECT_EQ(third.folder.counter(), "        13");
}

// The edit window's save and a grid cell's edit, each confirmed and then
// ended hard, are there after the restart.
TEST(LettersEndToEnd, EditsConfirmedBeforeAHardEndAreThereAfterTheRestart) {
  const std::string party = ar(u8"وزارة العدل والتشريع"), dep = ar(u8"الأرشيف");
  Running first("hard-end-edit", true, four_letters());
  ASSERT_NE(start(first).main, nullptr);
  HWND search = open_search(first);
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(e2e::grid_click_row(first.program, first.control(search, "browse1"), 1));
  e2e::click(first.control(search, "btnedit"));
  HWND edit = e2e::wait_window(first.program, "winsub2");
  ASSERT_NE(edit, nullptr);
  e2e::settle(500);
  e2e::set_text(first.control(edit, "text2"), party);
  e2e::set_text(first.control(edit, "edit2"), ar(u8"ملاحظة جديدة"));
  EXPECT_EQ(first.click_and_answer(first.control(edit, "btn1"), kThanksTitle), ar(u8"تم حفظ التعديلات"));
  e2e::settle(1000);  // the edit window left open
  ASSERT_TRUE(first.program.end_hard());

  Running second(std::move(first.folder));
  ASSERT_NE(start(second).main, nullptr);
  search = open_search(second);
  ASSERT_NE(search, nullptr);
  HWND grid = second.control(search, "browse1");
  EXPECT_EQ(cell(second, grid, 1, kRegionColumn), party);
  // A cell edit shows no box; Enter is its confirmation. The pause after it gives the program time
  // to handle it before the hard end.
  ASSERT_TRUE(e2e::grid_edit_cell(second.program, grid, 0, kDepColumn, dep));
  e2e::settle(1000);
  ASSERT_TRUE(second.program.end_hard());

  Running third(std::move(second.folder));
  ASSERT_NE(start(third).main, nullptr);
  search = open_search(third);
  ASSERT_NE(search, nullptr);
  grid = third.control(search, "browse1");
  // Still four: edits change records in place and must not add any.
  ASSERT_EQ(e2e::grid_rows(grid), 4);
  EXPECT_EQ(cell(third, grid, 0, kDepColumn), dep);
  EXPECT_EQ(cell(third, grid, 1, kRegionColumn), party);
  e2e::click(third.control(search, "btnexit"));
  ASSERT_TRUE(e2e::wait_window_gone(third.program, "winsub"));
  EXPECT_EQ(third.exit_through(kExitItem), 0);

  std::vector<Letter> stored = third.folder.read_letters();
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0].letdep, dep);
  EXPECT_EQ(stored[0].letnum, "101");
  EXPECT_EQ(stored[1].letnum, "102");
  EXPECT_EQ(stored[1].letregion, party);
  EXPECT_EQ(stored[1].letnotes, ar(u8"ملاحظة جديدة"));
  EXPECT_EQ(stored[1].reccode, 2) << "the registration number is kept";
  EXPECT_EQ(stored[1].letman, ar(u8"سعيد")) << "the recipient is kept";
  EXPECT_EQ(stored[1].recdate, e2e::today_text());
}

TEST(LettersEndToEnd, AMissingTableEndsInTheStopBoxAndTheErrorLog) {
  Running r("missing", false);
  // start() is not used, because the program is expected to stop with a box before its main window
  // appears.
  ASSERT_TRUE(r.program.started());
  HWND box = e2e::wait_box(r.program, "Runtime Error", 30000);
  ASSERT_NE(box, nullptr);
  std::string message = e2e::box_text(box);
  EXPECT_NE(message.find("mydata"), std::string::npos) << message;
  // DOS error 2 means that the file was not found.
  EXPECT_NE(message.find(" (DOS Error 2)"), std::string::npos) << message;
  EXPECT_NE(message.find("Error Details:"), std::string::npos) << message;
  e2e::shoot("missing-table-stop-box");
  e2e::answer_box(box);
  // The stop box also ends the program with code 0, so the exit code does not tell this run from a
  // normal one; the box and the log do.
  EXPECT_EQ(r.program.wait_exit(20000), 0);

  std::string log = r.folder.read_file("ErrorLog.htm");
  // Compared character for character, with the line number and the CR LF line ends.
  const std::string called_from =
      "Called From:  Goal: Main Step: Activate window Resistance: Circuits\\Main\\Main\\Main Line: 77 "
      "( R3367408220_1() , 130 ) \r\n<BR>\r\n";
  EXPECT_NE(log.find(called_from), std::string::npos) << log;
  // The closing part is 20 characters long, so finding its last occurrence at size - 20 shows that
  // the log ends with it and is complete HTML.
  EXPECT_EQ(log.rfind("<HR>\r\n</BODY></HTML>"), log.size() - 20);
}

}  // namespace
