// The counter file's replacement and the date texts, in both builds (the
// replacement of an existing file differs between the systems).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "letters/counter_file.h"
#include "letters/date_text.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/errors.h"
#include "tests/letters/register_folder.h"
#include "tests/support/error_recorder.h"

namespace {

namespace fs = std::filesystem;

class CounterFile : public ::testing::Test {
 protected:
  // No letters table is made here. The folder is the current directory while the test runs, so the
  // bare names "syscode.txt" and "syscode.new" refer to files inside it.
  letters_test::RegisterFolder folder{false};
  test_support::RecordingHandler handler;
};

TEST_F(CounterFile, IsCreatedThenReplacedWholeWithNothingLeftBeside) {
  // A missing counter file reads as empty text and is no error; the check of handler.errors below
  // covers this call too.
  EXPECT_EQ(letters::read_counter_file(), "");
  letters::write_counter_file("         1");
  EXPECT_EQ(folder.read("syscode.txt"), "         1");
  letters::write_counter_file("      1234");
  EXPECT_EQ(folder.read("syscode.txt"), "      1234");
  EXPECT_EQ(letters::read_counter_file(), "      1234");
  EXPECT_TRUE(handler.errors.empty());
  // Listing the whole folder shows up a left-over working file under any name, which a check for
  // one name would miss.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"syscode.txt"});
}

TEST_F(CounterFile, AFileThatCannotBeMadeIsAWriteErrorAndTheOldNumberStays) {
  folder.write("syscode.txt", "        41");
  // A directory cannot be opened as a file for writing, so the write fails before the old counter
  // is touched.
  fs::create_directory("syscode.new");  // the new file's name is taken
  letters::write_counter_file("        42");
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.errors[0]->gencode, rt::kErrWrite);
  // The error names the counter file itself, although it was the making of "syscode.new" that
  // failed.
  EXPECT_EQ(handler.errors[0]->filename, "syscode.txt");
  EXPECT_EQ(folder.read("syscode.txt"), "        41");
}

TEST_F(CounterFile, AReadOnlyCounterIsAWriteErrorAndStaysAsItWas) {
  folder.write("syscode.txt", "        41");
  fs::permissions("syscode.txt", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  letters::write_counter_file("        42");
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.errors[0]->gencode, rt::kErrWrite);
  EXPECT_EQ(folder.read("syscode.txt"), "        41");
  // Here the failure must also leave no new file behind.
  EXPECT_FALSE(fs::exists("syscode.new"));
  // Windows refuses to delete a read-only file, so the write permission has to return before the
  // folder is removed.
  fs::permissions("syscode.txt", fs::perms::owner_write, fs::perm_options::add);
}

TEST(DateText, StoredTextsNameTheirDatesOrNone) {
  struct Case {
    const char* text;
    int year, month, day;  // 0: the empty date
  };
  // 2024 is a leap year and 2023 is not, so only the first has a 29 February. Trailing blanks are
  // accepted, but a one-digit month is not.
  const Case cases[] = {
      {"2024/02/29", 2024, 2, 29}, {"2024/01/05   ", 2024, 1, 5}, {"1999/12/31", 1999, 12, 31},
      {"2023/02/29", 0, 0, 0},     {"2024/13/01", 0, 0, 0},       {"    /  /  ", 0, 0, 0},
      {"", 0, 0, 0},               {"2024/1/05", 0, 0, 0},        {"05/01/2024", 0, 0, 0},
      {"2024-01-05", 0, 0, 0},     {"abcd/ef/gh", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const rt::Date expected = c.year ? rtl::date_from_ymd(c.year, c.month, c.day) : rt::Date{};
    EXPECT_EQ(letters::date_of_text(c.text), expected) << c.text;
  }
}

TEST(DateText, DatesBecomeTextsOfTheRegistersFormatAndBack) {
  rtl::set_date_format("yy/mm/dd");
  // With the century on, the "yy" of the format gives four digits: 9 March 2024 becomes
  // "2024/03/09".
  rtl::set_century(true);
  const rt::Date d = rtl::date_from_ymd(2024, 3, 9);
  EXPECT_EQ(letters::date_text(d), "2024/03/09");
  EXPECT_EQ(letters::date_of_text(letters::date_text(d)), d);
  EXPECT_EQ(letters::date_text(rt::Date{}), "    /  /  ");
}

}  // namespace
