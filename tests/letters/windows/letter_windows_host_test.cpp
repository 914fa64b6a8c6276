// The new-letter and edit windows' handlers on the scripted kit, over a real
// letters table in a folder of its own: what each save writes, the counter
// file's bytes, what the edit window shows and keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "letters/date_text.h"
#include "letters/letters.h"
#include "platform/expr/expr.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_script.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"
#include "tests/letters/register_folder.h"
#include "tests/letters/scripted_register.h"
#include "tests/support/error_recorder.h"

namespace {

using rt::ar;
using rt::Value;
namespace script = kit::script;

// A snapshot taken at the moment a message box is shown. Comparing it with the state after the
// handler returns tells which writes came before the box and which came after.
struct Box {
  std::string text, title;
  std::string letdep_at_box, letnum_at_box, counter_at_box;
  std::string table_file_at_box;  // mydata.dbf's bytes
};

// The record count in a table file's header.
long count_in(const std::string& dbf) {
  // The count is in bytes 4 to 7 of the header, lowest byte first, so eight bytes are needed. A
  // shorter file gives -1, which cannot be mistaken for an empty table's 0.
  if (dbf.size() < 8) return -1;
  long n = 0;
  // Runs from the highest byte down, shifting by 256 each time: bytes 44, 1, 0, 0 give 0, 0, 1 and
  // then 1 * 256 + 44 = 300. The cast keeps bytes above 127 from counting as negative where char
  // is signed.
  for (int i = 7; i >= 4; --i) n = n * 256 + static_cast<unsigned char>(dbf[static_cast<size_t>(i)]);
  return n;
}
// A plain search of the raw bytes, so a match shows that the text has reached the file and not
// just the table's memory.
bool holds(const std::string& file, const std::string& text) { return file.find(text) != std::string::npos; }

// A CALLDLL32 for the host, where no Windows library exists: it records the
// calls and answers a fixed extended style.
struct NativeCall {
  // The fields follow the order of the call's arguments: function, library, handle, index, style.
  std::string function, library;
  double handle = 0, index = 0, style = 0;
};
std::vector<NativeCall>& native_calls() {
  // The list outlives a single test, so SetUp empties it; otherwise the counts of calls would
  // include those of earlier tests.
  static std::vector<NativeCall> calls;
  return calls;
}
// Shares no bit with the two values the windows add to it, so the sum expected in the tests shows
// that the old style was kept and not overwritten.
constexpr double kOldStyle = 256;

Value fake_calldll32(rt::Args& a) {
  native_calls().push_back({a[1].text(), a[2].text(), a[3].number(), a[4].number(), a[5].number()});
  // The style is returned for the query alone; other functions get 1.
  return Value(a[1].text() == "GetWindowLong" ? kOldStyle : 1.0);
}

// Reads from the current record, so callers go to the record first. The blanks at the end are
// trimmed to let a stored value compare equal to a short literal.
std::string field_text(const char* name) { return rt::trim_end(table::field_get(name).text()); }

class LetterWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The register is prepared with the fake native call before any handler runs, and the box
    // handler is in place before the first save can show a box.
    letters_test::prepare_scripted_register(fake_calldll32);
    native_calls().clear();
    // Runs while the save handler is still waiting on its box. It reads the current record through
    // the table and the same table again from its file, so a test can tell a value that is set
    // from one that is also written out.
    kit::set_box_handler([this](kit::BoxKind, const std::string& text, const std::string& title) {
      boxes.push_back({text, title, field_text("LETDEP"), field_text("LETNUM"), folder.read("syscode.txt"),
                       folder.read("mydata.dbf")});
    });
    rt::call("DATESETTINGS");  // "yyyy/mm/dd", as the main window sets it first
    rt::call("OPENDB");
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the tables are closed while their folder
    // still exists. The box handler holds a pointer to this fixture and has to be removed before
    // the fixture goes.
    table::close_all();
    kit::set_box_handler(nullptr);
    rt::set_error_handler(Value());
  }

  // Opens the new-letter window, presses save `saves` times, then back.
  void register_letters(int saves) {
    // The presses are queued before NEWLET is called, because the call returns after the window
    // has closed. The last press, on btn2, is what closes it.
    for (int i = 0; i < saves; ++i) script::click("winsub", "btn1");
    script::click("winsub", "btn2");
    rt::call("NEWLET");
  }

  letters_test::RegisterFolder folder;
  std::vector<Box> boxes;
};

TEST_F(LetterWindows, SavingWritesEveryFieldAndTheDepartmentAfterTheBox) {
  // The two dates differ from each other and from the default of today, so a swapped or ignored
  // date picker shows up.
  const rt::Date issued = rtl::date_from_ymd(2024, 3, 5), reminder = rtl::date_from_ymd(2024, 4, 1);
  script::type("winsub", "text1", Value("15/A"));
  script::type("winsub", "edit1", Value(ar(u8"طلب\r\nتوريد")));
  script::type("winsub", "text2", Value(ar(u8"الإدارة العامة")));
  script::type("winsub", "datepicker1", Value(issued));
  script::type("winsub", "edit2", Value("note"));
  script::type("winsub", "list1", Value(2));
  script::type("winsub", "datepicker2", Value(reminder));
  script::type("winsub", "text8", Value("a1"));
  script::type("winsub", "text9", Value("a2"));
  script::type("winsub", "text10", Value("a3"));
  // A click turns a box on. check8 and check10 are clicked and check9 is not, so MOTNUM1 and
  // MOTNUM3 must be true and MOTNUM2 false, which catches a mix-up between the three.
  script::click("winsub", "check8");
  script::click("winsub", "check10");
  script::type("winsub", "textdep", Value(ar(u8"الشؤون")));
  // Today's date is taken before and after the call, and either is accepted for RECDATE, so a run
  // that passes midnight still succeeds.
  const std::string before = letters::date_text(rtl::today());
  script::click("winsub", "btn1");
  std::string table_file_after_save;
  // Queued between save and back, this reads the file after the save handler has returned but
  // before the window closes. It shows that the department is written by the save itself and not
  // by closing.
  script::step([&] { table_file_after_save = folder.read("mydata.dbf"); });
  script::click("winsub", "btn2");
  rt::call("NEWLET");
  const std::string after = letters::date_text(rtl::today());

  ASSERT_EQ(table::record_count(), 1);
  table::go_to(1);
  EXPECT_EQ(field_text("LETNUM"), "15/A");
  EXPECT_EQ(field_text("LETNAME"), ar(u8"طلب\r\nتوريد"));
  EXPECT_EQ(field_text("LETREGION"), ar(u8"الإدارة العامة"));
  EXPECT_EQ(field_text("LETDATE"), "2024/03/05");
  const std::string recdate = field_text("RECDATE");
  EXPECT_TRUE(recdate == before || recdate == after) << recdate;
  // Checks the form of the time alone, since its value depends on when the test runs.
  EXPECT_TRUE(std::regex_match(field_text("RECTIME"), std::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]")));
  EXPECT_EQ(table::field_get("RECCODE").number(), 1);
  EXPECT_EQ(field_text("LETNOTES"), "note");
  EXPECT_EQ(table::field_get("LETTYPE").number(), 2);
  EXPECT_EQ(field_text("LETREM"), "2024/04/01");
  EXPECT_EQ(field_text("MOTDEC1"), "a1");
  EXPECT_EQ(field_text("MOTDEC2"), "a2");
  EXPECT_EQ(field_text("MOTDEC3"), "a3");
  EXPECT_TRUE(table::field_get("MOTNUM1").logical());
  EXPECT_FALSE(table::field_get("MOTNUM2").logical());
  EXPECT_TRUE(table::field_get("MOTNUM3").logical());
  EXPECT_EQ(field_text("LETDEP"), ar(u8"الشؤون"));
  // The new-letter window leaves LETMAN blank.
  EXPECT_EQ(field_text("LETMAN"), "");

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, ar(u8"تم تسجيل الخطاب"));
  EXPECT_EQ(boxes[0].title, ar(u8"الحمد لله"));
  // while the box is shown: every field but the department, and the counter
  EXPECT_EQ(boxes[0].letnum_at_box, "15/A");
  EXPECT_EQ(boxes[0].letdep_at_box, "");
  // The counter is already written when the box appears: the number is set to the right in ten
  // characters, here nine spaces and a 1.
  EXPECT_EQ(boxes[0].counter_at_box, "         1");
  // ... and in the file: counted, with its number, without its department;
  // the department is there once the handler has returned, the window open
  EXPECT_EQ(count_in(boxes[0].table_file_at_box), 1);
  EXPECT_TRUE(holds(boxes[0].table_file_at_box, "15/A"));
  EXPECT_FALSE(holds(boxes[0].table_file_at_box, ar(u8"الشؤون")));
  EXPECT_TRUE(holds(table_file_after_save, ar(u8"الشؤون")));
  EXPECT_FALSE(kit::window_exists("winsub"));
}

TEST_F(LetterWindows, SavingAnUntouchedWindowStoresBlanksTypeOneAndToday) {
  // Nothing is typed, so the values stored are the window's own defaults: empty texts, the first
  // list item, today in both date pickers and boxes that are off.
  register_letters(1);
  table::go_to(1);
  const std::string today = letters::date_text(rtl::today());
  EXPECT_EQ(field_text("LETNUM"), "");
  EXPECT_EQ(field_text("LETREGION"), "");
  EXPECT_EQ(table::field_get("LETTYPE").number(), 1);
  EXPECT_EQ(field_text("LETDATE"), today);
  EXPECT_EQ(field_text("LETREM"), today);
  EXPECT_FALSE(table::field_get("MOTNUM1").logical());
  EXPECT_FALSE(table::field_get("MOTNUM3").logical());
}

// One state of the counter file before a save, the number the letter must get, and the file's
// exact bytes afterwards.
struct CounterCase {
  const char* before;  // nullptr: no counter file
  double number;
  const char* after;
};

TEST_F(LetterWindows, TheCounterFileGivesTheNextNumberAndKeepsItsFormat) {
  // White space before the number is skipped and reading stops at the first character that is not
  // a digit, so "12abc" counts as 12 and gives 13. A missing file, an empty one or one with no
  // number at its start counts as 0 and gives 1. Whatever the old layout was, the new file has ten
  // characters.
  const CounterCase cases[] = {
      {nullptr, 1, "         1"},
      {"41", 42, "        42"},
      {"      1234", 1235, "      1235"},
      {" \t\r\n  77  ", 78, "        78"},
      {"12abc", 13, "        13"},
      {"abc", 1, "         1"},
      {"", 1, "         1"},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.before ? c.before : "(no file)");
    // Removes what the previous case left, so that the case without a file really starts without
    // one.
    std::filesystem::remove("syscode.txt");
    if (c.before) folder.write("syscode.txt", c.before);
    // The cases share one table, which grows by a record each time, so the letter just saved is at
    // records + 1.
    const long records = table::record_count();
    register_letters(1);
    ASSERT_EQ(table::record_count(), records + 1);
    table::go_to(records + 1);
    EXPECT_EQ(table::field_get("RECCODE").number(), c.number);
    EXPECT_EQ(folder.read("syscode.txt"), c.after);
  }
  // The counter is written by way of a second file, syscode.new, which must not be left behind
  // after a save that worked.
  EXPECT_FALSE(std::filesystem::exists("syscode.new"));
}

TEST_F(LetterWindows, TwoPressesRegisterTwoLettersWithConsecutiveNumbers) {
  // Starting at 9 makes the two saves cross from one digit to two, 10 and 11, so the padding has
  // to shrink by one space to keep the file at ten characters.
  folder.write("syscode.txt", "         9");
  // Typed once for two presses: both records get "7", which shows that a save leaves the window's
  // contents in place.
  script::type("winsub", "text1", Value("7"));
  register_letters(2);
  ASSERT_EQ(table::record_count(), 2);
  table::go_to(1);
  EXPECT_EQ(table::field_get("RECCODE").number(), 10);
  EXPECT_EQ(field_text("LETNUM"), "7");
  table::go_to(2);
  EXPECT_EQ(table::field_get("RECCODE").number(), 11);
  EXPECT_EQ(field_text("LETNUM"), "7");
  EXPECT_EQ(folder.read("syscode.txt"), "        11");
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(LetterWindows, ACounterThatCannotBeWrittenIsReportedAndKeepsItsNumber) {
  folder.write("syscode.txt", "        41");
  // the new file cannot be made: its name is taken by a folder
  std::filesystem::create_directory("syscode.new");
  // Takes the place of the normal error handling during the save, so the error can be examined
  // instead of ending the run.
  test_support::RecordingHandler handler;
  register_letters(1);
  ASSERT_EQ(handler.errors.size(), 1u);
  // The entry is a pointer, so it is checked before its fields are read.
  ASSERT_TRUE(handler.errors[0]);
  EXPECT_EQ(handler.errors[0]->gencode, rt::kErrWrite);
  EXPECT_EQ(handler.errors[0]->filename, "syscode.txt");
  // The old counter file keeps its bytes because the failure comes before it is replaced. The
  // record still gets 41 + 1 = 42, so the failed write does not stop the letter from being
  // registered.
  EXPECT_EQ(folder.read("syscode.txt"), "        41");
  table::go_to(1);
  EXPECT_EQ(table::field_get("RECCODE").number(), 42);
}

TEST_F(LetterWindows, TheNewLetterWindowIsDefinedCentredAndSwitchedRightToLeft) {
  // These checks have to run as a queued step while the window is open, ahead of the press on btn2
  // that closes it.
  script::step([] {
    EXPECT_EQ(script::active_windows(), std::vector<std::string>{"winsub"});
    EXPECT_EQ(kit::get("winsub", "", "Caption").text(), ar(u8"تسجيل خطاب جديد"));
    EXPECT_EQ(kit::get("winsub", "btn1", "Caption").text(), ar(u8"حفظ الخطاب وتسجيله"));
    EXPECT_EQ(kit::get("winsub", "list1", "Value").number(), 1);
    EXPECT_EQ(kit::get("winsub", "datepicker1", "Value").date(), rtl::today());
    EXPECT_FALSE(kit::get("winsub", "check9", "Value").logical());
  });
  script::click("winsub", "btn2");
  rt::call("NEWLET");
  // Exactly one query and one change are expected. The change must use the handle and index of the
  // query, and its style must be the answer plus the two added values: 256 + 4194304 + 1048576 =
  // 5243136.
  ASSERT_EQ(native_calls().size(), 2u);
  EXPECT_EQ(native_calls()[0].function, "GetWindowLong");
  EXPECT_EQ(native_calls()[0].library, "USER32.DLL");
  EXPECT_NE(native_calls()[0].handle, 0);
  EXPECT_EQ(native_calls()[0].index, -20);
  EXPECT_EQ(native_calls()[1].function, "SetWindowLong");
  EXPECT_EQ(native_calls()[1].handle, native_calls()[0].handle);
  EXPECT_EQ(native_calls()[1].index, -20);
  EXPECT_EQ(native_calls()[1].style, kOldStyle + 4194304 + 1048576);
}

// One stored letter for the edit window.
void store_letter(const char* letdate, const char* letrem, double lettype) {
  // The new record becomes the current one, and the field_set calls below fill it.
  table::append_blank();
  table::field_set("LETNUM", Value("15"));
  table::field_set("LETNAME", Value("subject"));
  table::field_set("LETREGION", Value("party"));
  table::field_set("LETDATE", Value(letdate));
  // An old date and time, so that a save which replaces them can be told from one which leaves
  // them alone.
  table::field_set("RECDATE", Value("2001/01/01"));
  table::field_set("RECTIME", Value("01:02:03"));
  table::field_set("RECCODE", Value(7));
  table::field_set("LETNOTES", Value("notes"));
  table::field_set("LETTYPE", Value(lettype));
  table::field_set("LETREM", Value(letrem));
  table::field_set("MOTDEC1", Value("d1"));
  table::field_set("MOTNUM1", Value(true));
  table::field_set("MOTNUM2", Value(true));
  table::field_set("MOTNUM3", Value(true));
  table::field_set("LETDEP", Value("dep"));
  table::field_set("LETMAN", Value("handed to"));
}

TEST_F(LetterWindows, TheEditWindowShowsTheLetterAndSavesChangesKeepingNumberRecipientAndDates) {
  store_letter("2023/12/31", "2024/02/29", 2);
  table::go_to(1);
  // Checks what was loaded before any typing changes it. The two stored date texts must come back
  // as real dates, one of them a leap day, 29 February 2024.
  script::step([] {
    EXPECT_EQ(kit::get("winsub2", "", "Caption").text(), ar(u8"تعديل بيانات خطاب"));
    EXPECT_EQ(kit::get("winsub2", "text1", "Value").text(), "15");
    EXPECT_EQ(kit::get("winsub2", "list1", "Value").number(), 2);
    EXPECT_EQ(rt::trim_end(kit::get("winsub2", "edit1", "Value").text()), "subject");
    EXPECT_EQ(kit::get("winsub2", "text8", "Value").text(), "d1");
    EXPECT_TRUE(kit::get("winsub2", "check8", "Value").logical());
    EXPECT_TRUE(kit::get("winsub2", "check9", "Value").logical());
    EXPECT_TRUE(kit::get("winsub2", "check10", "Value").logical());
    EXPECT_EQ(kit::get("winsub2", "textdep", "Value").text(), "dep");
    EXPECT_EQ(kit::get("winsub2", "datepicker1", "Value").date(), rtl::date_from_ymd(2023, 12, 31));
    EXPECT_EQ(kit::get("winsub2", "datepicker2", "Value").date(), rtl::date_from_ymd(2024, 2, 29));
  });
  // Two fields are changed and the rest left alone, so the checks below show both that edits are
  // stored and that unedited values survive being loaded into the window and written back.
  script::type("winsub2", "text2", Value("other party"));
  script::type("winsub2", "textdep", Value("new dep"));
  script::click("winsub2", "btn1");
  script::click("winsub2", "btn2");
  const std::string before = letters::date_text(rtl::today());
  rt::call("EDITLET");
  const std::string after = letters::date_text(rtl::today());

  ASSERT_EQ(table::record_count(), 1);
  table::go_to(1);
  EXPECT_EQ(field_text("LETREGION"), "other party");
  EXPECT_EQ(field_text("LETDEP"), "new dep");
  EXPECT_EQ(field_text("LETNUM"), "15");
  EXPECT_EQ(field_text("LETNAME"), "subject");
  EXPECT_EQ(field_text("LETDATE"), "2023/12/31");
  EXPECT_EQ(field_text("LETREM"), "2024/02/29");
  EXPECT_EQ(table::field_get("LETTYPE").number(), 2);
  EXPECT_TRUE(table::field_get("MOTNUM1").logical());
  EXPECT_TRUE(table::field_get("MOTNUM2").logical());
  EXPECT_TRUE(table::field_get("MOTNUM3").logical());
  // RECCODE and LETMAN keep what was stored, while RECDATE and RECTIME take the moment of this
  // save.
  EXPECT_EQ(table::field_get("RECCODE").number(), 7);
  EXPECT_EQ(field_text("LETMAN"), "handed to");
  const std::string recdate = field_text("RECDATE");
  EXPECT_TRUE(recdate == before || recdate == after) << recdate;
  EXPECT_NE(field_text("RECTIME"), "01:02:03");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, ar(u8"تم حفظ التعديلات"));
  // The order differs from the new-letter window, whose department is still blank when its box is
  // shown.
  EXPECT_EQ(boxes[0].letdep_at_box, "new dep");  // written before the box here
  EXPECT_TRUE(holds(boxes[0].table_file_at_box, "new dep")) << "and in the file";
  EXPECT_TRUE(holds(boxes[0].table_file_at_box, "other party"));
  ASSERT_EQ(native_calls().size(), 2u);
  EXPECT_EQ(native_calls()[1].style, kOldStyle + 4194304 + 1048576);
}

TEST_F(LetterWindows, BlankOrUnreadableStoredDatesShowTodayAndTypeZeroStaysZero) {
  // One date is empty and the other has the right form but month 13 and day 40, so both ways of
  // failing to give a date are covered.
  store_letter("", "2024/13/40", 0);
  table::go_to(1);
  script::step([] {
    EXPECT_EQ(kit::get("winsub2", "datepicker1", "Value").date(), rtl::today());
    EXPECT_EQ(kit::get("winsub2", "datepicker2", "Value").date(), rtl::today());
    // Type 0 means that no list item is selected. Saving must write 0 back and not turn it into
    // the first item.
    EXPECT_EQ(kit::get("winsub2", "list1", "Value").number(), 0);
  });
  script::click("winsub2", "btn1");
  script::click("winsub2", "btn2");
  rt::call("EDITLET");
  table::go_to(1);
  EXPECT_EQ(table::field_get("LETTYPE").number(), 0);
}

TEST_F(LetterWindows, OnNoRecordTheEditWindowIsBlankAndSavingChangesNothing) {
  // The stored letter has type 1 and its boxes on, so the 0 and the unset check8 seen below cannot
  // have come from it.
  store_letter("2023/12/31", "2024/02/29", 1);
  table::go_to(0);  // the end of the table, as with no row selected
  script::step([] {
    EXPECT_EQ(kit::get("winsub2", "text1", "Value").text(), "");
    EXPECT_EQ(kit::get("winsub2", "list1", "Value").number(), 0);
    EXPECT_FALSE(kit::get("winsub2", "check8", "Value").logical());
  });
  // Typing a new number gives the save something to write. The count of 1 and the unchanged "15"
  // show that it neither added a record nor altered the stored one.
  script::type("winsub2", "text1", Value("99"));
  script::click("winsub2", "btn1");
  script::click("winsub2", "btn2");
  rt::call("EDITLET");
  EXPECT_EQ(table::record_count(), 1);
  table::go_to(1);
  EXPECT_EQ(field_text("LETNUM"), "15");
  // The box is still shown although nothing was written.
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
