// The run-time library: dates, numbers and texts, memo lines, files, arrays
// and the procedures callable by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/arrays.h"
#include "platform/rtl/dates.h"
#include "platform/rtl/files.h"
#include "platform/rtl/memo.h"
#include "platform/rtl/procedures.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/limits.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "tests/support/error_recorder.h"
#include "tests/support/temp_dir.h"

namespace {

using rt::Value;
namespace fs = std::filesystem;

// Restores the date settings each test may change.
struct DateTest : ::testing::Test {
  // Setting a two-digit format is enough to turn the century off too, since that setting and the
  // format text move together. The tests that call DTOC and CTOD by name expect mm/dd/yy, so a
  // format left behind here would change their results.
  void TearDown() override { rtl::set_date_format("mm/dd/yy"); }
};

// Checks the day count in both directions: a calendar day to its Julian day number, then back
// through ymd_of. The rows cover the ends of the range, year 1 and year 9999, and leap years. 1
// March 1900 is 59 days after 1 January, because 1900 has no 29 February.
TEST_F(DateTest, JulianDayNumbers) {
  struct Case {
    int y, m, d;
    int32_t jdn;
  } cases[] = {
      {2000, 1, 1, 2451545}, {1970, 1, 1, 2440588}, {1900, 3, 1, 2415080},
      {2024, 2, 29, 2460370}, {1, 1, 1, 1721426},   {9999, 12, 31, 5373484},
  };
  for (const Case& c : cases) {
    rt::Date d = rtl::date_from_ymd(c.y, c.m, c.d);
    EXPECT_EQ(rtl::julian_day(d), c.jdn) << c.y << "-" << c.m << "-" << c.d;
    rtl::Ymd back = rtl::ymd_of(d);
    // Packs year, month and day into one number, such as 20240229, so that a single comparison
    // covers all three fields.
    EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, c.y * 10000 + c.m * 100 + c.d);
  }
  // no such day: the empty date
  for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {1900, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 1, 1}, {2024, 1, 0}})
    EXPECT_TRUE(rtl::date_from_ymd(y, m, d).empty());
}

TEST_F(DateTest, FormatSettingAndFourDigitYears) {
  // before any setting: two-digit year, month/day/year
  EXPECT_EQ(rtl::date_format(), "mm/dd/yy");
  // Relies on the format being mm/dd/yy at the start, which holds when TearDown has run after any
  // earlier test of this fixture.
  EXPECT_FALSE(rtl::century());
  rt::Date d = rtl::date_from_ymd(2024, 3, 7);
  EXPECT_EQ(rtl::date_to_text(d), "03/07/24");
  // Switching the century on widens the year inside the current format and leaves the order and
  // separators alone, so the same date grows from eight to ten characters.
  rtl::set_century(true);
  EXPECT_EQ(rtl::date_to_text(d), "03/07/2024");
  // the register's settings: "yy/mm/dd" with century off, then century on
  rtl::set_century(false);
  // The century is off here, so the two-digit form is chosen. The next call must widen it to
  // yyyy/mm/dd, which shows that the order of the two settings does not matter to the final
  // format.
  rtl::set_date_format(rtl::century() ? "yyyy/mm/dd" : "yy/mm/dd");
  rtl::set_century(true);
  EXPECT_EQ(rtl::date_format(), "yyyy/mm/dd");
  EXPECT_EQ(rtl::date_to_text(d), "2024/03/07");
  // An empty date keeps the separators and the full width, with blanks where the digits would
  // stand.
  EXPECT_EQ(rtl::date_to_text(rt::Date{}), "    /  /  ");
  rtl::set_century(true);  // once more changes nothing
  EXPECT_EQ(rtl::date_format(), "yyyy/mm/dd");
  rtl::set_date_format("dd.mm.yyyy");
  // The link also works the other way: a format written with four year digits turns the century on
  // without a call to set_century.
  EXPECT_TRUE(rtl::century());
  EXPECT_EQ(rtl::date_to_text(d), "07.03.2024");
}

// Two-digit years are read as 19xx, so 03/07/24 becomes 1924, although a date in 2024 is written
// with that same text. Four-digit formats keep the year. Days that do not exist, blanks and texts
// that are not dates give the empty date, and leading zeros may be missing, as in 7.3.2024.
TEST_F(DateTest, TextToDateInTheCurrentFormat) {
  struct Case {
    const char* format;
    const char* text;
    int y, m, d;  // 0: the empty date
  } cases[] = {
      {"mm/dd/yy", "03/07/24", 1924, 3, 7},
      {"mm/dd/yy", "12/31/99", 1999, 12, 31},
      {"mm/dd/yyyy", "02/29/2024", 2024, 2, 29},
      {"yyyy/mm/dd", "2024/03/07", 2024, 3, 7},
      {"yyyy/mm/dd", "2023/02/29", 0, 0, 0},
      {"yyyy/mm/dd", "    /  /  ", 0, 0, 0},
      {"yyyy/mm/dd", "", 0, 0, 0},
      {"yyyy/mm/dd", "abc", 0, 0, 0},
      {"dd.mm.yyyy", "7.3.2024", 2024, 3, 7},
  };
  for (const Case& c : cases) {
    rtl::set_date_format(c.format);
    rt::Date got = rtl::text_to_date(c.text);
    rt::Date want = c.y ? rtl::date_from_ymd(c.y, c.m, c.d) : rt::Date{};
    // Compares the stored day numbers, so rows that expect the empty date go through the same
    // check as the others.
    EXPECT_EQ(got.day, want.day) << c.format << " " << c.text;
  }
}

// This form does not depend on the current date format. The empty date becomes eight blanks, as
// wide as any other, and reading back demands eight digits: seven characters or a letter among
// them give the empty date.
TEST_F(DateTest, YyyymmddTexts) {
  rt::Date d = rtl::date_from_ymd(2024, 3, 7);
  EXPECT_EQ(rtl::date_to_yyyymmdd(d), "20240307");
  EXPECT_EQ(rtl::date_to_yyyymmdd(rt::Date{}), "        ");
  EXPECT_EQ(rtl::yyyymmdd_to_date("20240307").day, d.day);
  EXPECT_TRUE(rtl::yyyymmdd_to_date("2024030").empty());
  EXPECT_TRUE(rtl::yyyymmdd_to_date("2024x307").empty());
}

TEST_F(DateTest, ClockTexts) {
  // The clock cannot be fixed in advance, so only the shape hh:mm:ss is checked: digits at six
  // places and colons at indexes 2 and 5.
  std::string t = rtl::time_of_day();
  ASSERT_EQ(t.size(), 8u);
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) EXPECT_TRUE(t[i] >= '0' && t[i] <= '9') << t;
  EXPECT_EQ(t[2], ':');
  EXPECT_EQ(t[5], ':');
  EXPECT_FALSE(rtl::today().empty());
  double s = rtl::seconds_since_midnight();
  EXPECT_GE(s, 0);
  // The upper bound is exclusive: 24 * 60 * 60 is 86400, and midnight itself starts again from 0.
  EXPECT_LT(s, 86400);
  // Declarators are initialised from left to right, so a is read before b and the later reading
  // may not be smaller. Equal readings are allowed, as the two calls can fall within one clock
  // tick.
  double a = rtl::elapsed_seconds(), b = rtl::elapsed_seconds();
  EXPECT_GE(b, a);
}

// Width 0 with decimals -1 selects the defaults: whole numbers are right-aligned in ten
// characters, and 1.5 gets two decimals after a ten-wide whole part, thirteen in all. Halves round
// away from zero, so 2.5 gives 3 and -2.5 gives -3. A number too wide for its field becomes
// asterisks, and -0.2 rounded to no decimals loses its minus sign.
TEST(Texts, NumberToText) {
  struct Case {
    double n;
    int width, decimals;
    const char* want;
  } cases[] = {
      {1, 0, -1, "         1"},   {1234, 0, -1, "      1234"}, {-5, 0, -1, "        -5"},
      {0, 0, -1, "         0"},   {42, 5, -1, "   42"},       {3.14159, 8, 2, "    3.14"},
      {2.5, 3, 0, "  3"},         {-2.5, 4, 0, "  -3"},       {1.005, 6, 1, "   1.0"},
      {123456, 3, -1, "***"},     {-0.2, 4, 0, "   0"},       {1.5, 0, -1, "         1.50"},
      {7, 10, 0, "         7"},
  };
  for (const Case& c : cases) EXPECT_EQ(rtl::number_to_text(c.n, c.width, c.decimals), c.want) << c.n;
}

// Reading skips leading blanks, takes the longest number it finds and stops at the first other
// character, so "7 8" is 7. A leading tab is not skipped and gives 0, as do texts without digits.
TEST(Texts, TextToNumber) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"15", 15},  {"   1234", 1234}, {"12.5abc", 12.5}, {"-3.25", -3.25}, {"abc", 0}, {"", 0},
      {"  ", 0},   {"\t5", 0},        {"7 8", 7},        {".5", 0.5},      {"-", 0},   {"         9", 9},
  };
  // Exact comparison is sound here because the expected fractions, such as 12.5 and -3.25, are
  // exact in binary.
  for (const Case& c : cases) EXPECT_EQ(rtl::text_to_number(c.text), c.want) << c.text;
}

TEST(Texts, TrimCaseSubstringsAndSearch) {
  EXPECT_EQ(rtl::trim_start(" \t\r\nab \t"), "ab \t");
  // The two ends are trimmed by different rules: the start loses tabs and line breaks as well as
  // blanks, while the end loses blanks only, so the tab stays.
  EXPECT_EQ(rtl::trim_end(" ab \t  "), " ab \t");
  EXPECT_EQ(rtl::trim_both("\r\n ab  "), "ab");
  struct Sub {
    const char* s;
    long start, count;
    const char* want;
  } subs[] = {
      {"abcdef", 2, 3, "bcd"}, {"abcdef", 5, -1, "ef"}, {"abcdef", 0, 2, "ab"}, {"abcdef", -2, -1, "ef"},
      {"abcdef", 7, 1, ""},    {"abcdef", 3, 0, ""},    {"abcdef", 4, 99, "def"}, {"", 1, 1, ""},
  };
  // Positions count from 1, and a start of 0 acts like 1. A negative start counts from the end, so
  // -2 in "abcdef" begins at "e". A count of -1 takes the rest, and a count beyond the end is cut
  // short.
  for (const Sub& c : subs) EXPECT_EQ(rtl::substring(c.s, c.start, c.count), c.want) << c.s << c.start;
  EXPECT_EQ(rtl::left("abc", 2), "ab");
  EXPECT_EQ(rtl::left("abc", 9), "abc");
  EXPECT_EQ(rtl::right("abc", 2), "bc");
  EXPECT_EQ(rtl::right("abc", -1), "");
  EXPECT_EQ(rtl::find_first("b", "abcb"), 2u);
  // The last match is still numbered from the left and from 1, which leaves 0 free to mean not
  // found. An empty search text also gives 0.
  EXPECT_EQ(rtl::find_last("b", "abcb"), 4u);
  EXPECT_EQ(rtl::find_first("x", "abc"), 0u);
  EXPECT_EQ(rtl::find_first("", "abc"), 0u);
  EXPECT_EQ(rtl::replace_all("a b  c", " ", "*"), "a*b**c");
  // The last two arguments are the first match to replace and how many to replace: of four
  // matches, the second and third change.
  EXPECT_EQ(rtl::replace_all("aaaa", "a", "b", 2, 2), "abba");
  // An empty search text leaves the input as it is.
  EXPECT_EQ(rtl::replace_all("abc", "", "x"), "abc");
  EXPECT_EQ(rtl::repeat("ab", 3), "ababab");
  EXPECT_EQ(rtl::repeat("ab", -1), "");
  EXPECT_EQ(rtl::blanks(3), "   ");
}

TEST(Texts, EmptyAndLength) {
  struct Case {
    Value v;
    bool empty;
  } cases[] = {
      {Value(), true},          {Value(0), true},          {Value(0.5), false},
      {Value(""), true},        {Value(" \t\r\n"), true},  {Value(" x"), false},
      {Value(false), true},     {Value(true), false},      {Value(rt::Date{}), true},
      {Value(rt::Date{1}), false}, {Value::array(0), true}, {Value::array(1), false},
  };
  // Texts of only blanks, tabs and line breaks count as empty, as do zero, false and the empty
  // date. For an array only the length counts: one slot is enough to make it not empty, whatever
  // the slot holds.
  for (const Case& c : cases) EXPECT_EQ(rtl::is_empty(c.v), c.empty) << c.v.type_letter();
  EXPECT_EQ(rtl::length(Value("abc")), 3u);
  // A single number passed to Value::array is the number of slots, not an element.
  EXPECT_EQ(rtl::length(Value::array(4)), 4u);
}

// The subject-word search splits its words at width 254 with word wrap.
TEST(Memo, LinesWithWordWrap) {
  // A line break ends a line and does not open another, so "word\r\n" is one line and "\r\n" is
  // one empty line. At width 7, "abc defgh" breaks at the blank before "defgh", and that blank is
  // dropped. A word longer than the width is cut: ten letters at width 4 give 4, 4 and 2. A blank
  // left over after a full line makes no line of its own.
  struct Case {
    std::string text;
    size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 254, {}},
      {"word", 254, {"word"}},
      {"word\r\n", 254, {"word"}},
      {"\r\n", 254, {""}},
      {"a\r\nb", 254, {"a", "b"}},
      {"a\r\n\r\nb", 254, {"a", "", "b"}},
      {"a\r\n\r\n", 254, {"a", ""}},
      {"\r\nword", 254, {"", "word"}},
      {"abc def ghi", 7, {"abc def", "ghi"}},
      {"abc defgh", 7, {"abc", "defgh"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"abcd ", 4, {"abcd"}},
      {std::string(300, 'x'), 254, {std::string(254, 'x'), std::string(46, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rtl::memo_lines(c.text, c.width), c.lines);
    EXPECT_EQ(rtl::memo_line_count(c.text, c.width), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      // memo_lines gives bare lines, while memo_line fills them with blanks to the width. An
      // expected line must not be longer than the width, because the subtraction is unsigned.
      std::string padded = c.lines[i] + std::string(c.width - c.lines[i].size(), ' ');
      EXPECT_EQ(rtl::memo_line(c.text, c.width, i + 1), padded);
    }
    // Past the last line the result is an empty text without padding, so a caller can tell it from
    // an empty line, which comes back as a full width of blanks.
    EXPECT_EQ(rtl::memo_line(c.text, c.width, c.lines.size() + 1), "");
  }
  // without word wrap a long line is cut at the width
  EXPECT_EQ(rtl::memo_lines("abc defgh", 7, false), (std::vector<std::string>{"abc def", "gh"}));
}

struct FilesTest : ::testing::Test {
  test_support::TempDir temp;
  // Must stay below temp: members are initialised in the order they are declared, and this
  // reference is bound to the path temp provides.
  const fs::path& dir = temp.path();
  std::string path(const char* name) const { return (dir / name).string(); }
  void put(const char* name, const std::string& bytes) const {
    // Binary mode keeps \r\n and Ctrl-Z as given on every system. The stream is a temporary, so
    // the file is flushed and closed when the statement ends, before the library opens it.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // Reads through the standard stream and not through rtl, so the tests of writing do not depend
  // on the code they check.
  std::string bytes(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(FilesTest, ReadWholeFile) {
  put("a.txt", "  15\r\n\x1A");
  EXPECT_EQ(rtl::read_file(path("a.txt")), "  15\r\n");
  put("b.txt", "x\x1A\x1Ay");  // only a final Ctrl-Z goes
  EXPECT_EQ(rtl::read_file(path("b.txt")), "x\x1A\x1Ay");
  put("c.txt", "");
  EXPECT_EQ(rtl::read_file(path("c.txt")), "");
  // A missing file gives the same empty text as an empty file; a caller that must tell them apart
  // needs file_exists.
  EXPECT_EQ(rtl::read_file(path("missing.txt")), "");
  EXPECT_EQ(rtl::read_file(dir.string()), "");  // a folder is no file
  std::string big(200000, 'z');
  put("big.txt", big);
  EXPECT_EQ(rtl::read_file(path("big.txt")), big);
  // as long as a text can hold, and no longer
  std::string longest(rt::kTextLimit, 'y');
  put("longest.txt", longest);
  EXPECT_EQ(rtl::read_file(path("longest.txt")), longest);
  put("longest_z.txt", longest + "\x1A");
  // The file is one byte over the limit, but its final Ctrl-Z does not count towards the text, so
  // the whole text is still returned.
  EXPECT_EQ(rtl::read_file(path("longest_z.txt")), longest);
  put("too_long.txt", longest + "y");
  // A text one byte over the limit gives an empty result and not a shortened one.
  EXPECT_EQ(rtl::read_file(path("too_long.txt")), "");
  put("far_too_long.txt", longest + longest + longest);
  EXPECT_EQ(rtl::read_file(path("far_too_long.txt")), "");
}

TEST_F(FilesTest, ReadWhileAnotherHandleHasTheFileOpen) {
  put("open.txt", "shared");
  // The handle stays open for reading and writing during read_file, so reading must tolerate
  // another open handle on the same file.
  int h = rtl::file_open(path("open.txt"), rtl::kReadWrite);
  ASSERT_GT(h, 0);
  EXPECT_EQ(rtl::read_file(path("open.txt")), "shared");
  EXPECT_TRUE(rtl::file_close(h));
}

TEST_F(FilesTest, CreateWriteCloseAndErrorCodes) {
  put("syscode.txt", "an older and longer content");
  int h = rtl::file_create(path("syscode.txt"));
  ASSERT_GT(h, 0);
  EXPECT_EQ(rtl::last_file_error(), 0);
  EXPECT_EQ(rtl::file_write(h, rtl::number_to_text(1)), 10u);
  EXPECT_TRUE(rtl::file_close(h));
  // Only the ten new bytes remain: creating a file that exists empties it first, otherwise the
  // tail of the longer old content would follow them.
  EXPECT_EQ(bytes("syscode.txt"), "         1");
  EXPECT_TRUE(rtl::file_exists(path("syscode.txt")));
  EXPECT_FALSE(rtl::file_exists(path("nothing.txt")));

  EXPECT_EQ(rtl::file_create(path("no_folder/x.txt")), -1);
  // The codes tell the causes apart: 3 for a missing folder, 2 for a missing file in a folder that
  // exists, and 6 for a handle that is not open.
  EXPECT_EQ(rtl::last_file_error(), 3);
  EXPECT_EQ(rtl::file_open(path("nothing.txt"), rtl::kReadWrite), -1);
  EXPECT_EQ(rtl::last_file_error(), 2);
  // a handle that names no open file
  EXPECT_FALSE(rtl::file_close(h));
  EXPECT_EQ(rtl::last_file_error(), 6);
  // The failed write reports 0 bytes, where failed opens and creates report -1.
  EXPECT_EQ(rtl::file_write(999, "x"), 0u);
}

TEST_F(FilesTest, OpenSeekToTheEndAndAppend) {
  put("log.htm", "head</BODY></HTML>");
  int h = rtl::file_open(path("log.htm"), rtl::kReadWrite);
  ASSERT_GT(h, 0);
  // Seeking returns the new offset from the start, so a seek of 0 from the end also gives the
  // size: 4 + 7 + 7 is 18.
  EXPECT_EQ(rtl::file_seek(h, 0, rtl::kFromEnd), 18);
  rtl::file_write(h, "entry\r\n");
  // Reading and writing share one position, which stands at the end after the write, so it must go
  // back before the text can be read.
  EXPECT_EQ(rtl::file_seek(h, 0, rtl::kFromStart), 0);
  EXPECT_EQ(rtl::file_read(h, 4), "head");
  // Asking for more than is left returns just the rest, here 21 bytes, and the next read gives an
  // empty text.
  EXPECT_EQ(rtl::file_read(h, 100), "</BODY></HTML>entry\r\n");
  EXPECT_EQ(rtl::file_read(h, 100), "");
  EXPECT_TRUE(rtl::file_close(h));
  EXPECT_EQ(bytes("log.htm"), "head</BODY></HTML>entry\r\n");
}

TEST_F(FilesTest, ByNameAsCodeTextsUseThem) {
  // Fills the table that rt::call looks names up in. Each test that calls by name does this
  // itself, so it can run alone or after another that has already registered them.
  rtl::register_procedures();
  Value file(path("ErrorLog.htm"));
  EXPECT_FALSE(rt::call("FILE", {file}).logical());
  Value h = rt::call("FCREATE", {file});
  ASSERT_GT(h.number(), 0);
  EXPECT_EQ(rt::call("FERROR").number(), 0);
  EXPECT_EQ(rt::call("FWRITE", {h, Value("<HR>\r\n")}).number(), 6);
  // The optional third argument limits the bytes written: only "ab" goes out, which makes the file
  // 6 + 2 = 8 bytes long, as the seek to the end confirms.
  EXPECT_EQ(rt::call("FWRITE", {h, Value("abcdef"), Value(2)}).number(), 2);
  EXPECT_TRUE(rt::call("FCLOSE", {h}).logical());
  EXPECT_TRUE(rt::call("FILE", {file}).logical());
  h = rt::call("FOPEN", {file, Value(rtl::kReadWrite)});
  ASSERT_GT(h.number(), 0);
  EXPECT_EQ(rt::call("FSEEK", {h, Value(0), Value(rtl::kFromEnd)}).number(), 8);
  rt::call("FWRITE", {h, Value("!")});
  // Without a third argument the offset counts from the start. Offset 4 is just after "<HR>", so
  // the read that follows begins with the line break.
  EXPECT_EQ(rt::call("FSEEK", {h, Value(4)}).number(), 4);
  EXPECT_EQ(rt::call("FREADSTR", {h, Value(10)}).text(), "\r\nab!");
  rt::call("FCLOSE", {h});
  EXPECT_EQ(rt::call("MEMOREAD", {file}).text(), "<HR>\r\nab!");
  EXPECT_EQ(rt::call("FOPEN", {Value(path("none.htm"))}).number(), -1);
  EXPECT_EQ(rt::call("FERROR").number(), 2);
}

// The folder's name is Arabic (code page 1256 bytes in the system); the files
// are found by their real names whatever the system's own code page is.
TEST_F(FilesTest, AFolderWithAnArabicNameIsFoundByItsRealName) {
  const std::string name = rt::ar(u8"مجلد الرسائل");
#ifdef _WIN32
  // The folder is made through its UTF-16 name, independent of the library, so the file can only
  // turn up in it if the library converts its code page 1256 path correctly.
  const fs::path folder_native = dir / fs::path(rt::cp1256_to_utf16(name));
  const std::string folder = rt::utf16_to_cp1256(dir.u16string()) + "\\" + name;
#else
  const fs::path folder_native = dir / name;
  // The backslash is kept on purpose on systems that separate folders with a slash: the library
  // has to translate it, or the file would not land in the folder created below.
  const std::string folder = dir.string() + "\\" + name;
#endif
  ASSERT_TRUE(fs::create_directory(folder_native));
  const std::string file = folder + "\\syscode.txt";
  int h = rtl::file_create(file);
  ASSERT_GT(h, 0) << rtl::last_file_error();
  EXPECT_EQ(rtl::file_write(h, "         7"), 10u);
  EXPECT_TRUE(rtl::file_close(h));
  EXPECT_TRUE(fs::exists(folder_native / "syscode.txt"));
  EXPECT_TRUE(rtl::file_exists(file));
  h = rtl::file_open(file, rtl::kReadWrite | rtl::kShareExclusive);
  ASSERT_GT(h, 0) << rtl::last_file_error();
  // One before the end of ten bytes is offset 9, the last character, so the write replaces 7 with
  // 8 and the length stays ten.
  EXPECT_EQ(rtl::file_seek(h, -1, rtl::kFromEnd), 9);
  EXPECT_EQ(rtl::file_write(h, "8"), 1u);
  EXPECT_TRUE(rtl::file_close(h));
  EXPECT_EQ(rtl::read_file(file), "         8");
  EXPECT_EQ(rtl::file_open(folder + "\\none.txt"), -1);
  EXPECT_EQ(rtl::last_file_error(), 2);
}

TEST(Arrays, AddDeleteScanCopy) {
  Value a = Value::array({Value(1), Value("b"), Value(3)});
  const rt::ArrayRef& r = a.array_ref();
  EXPECT_EQ(rtl::array_add(r, Value("d")).text(), "d");
  EXPECT_EQ(rtl::array_length(r), 4u);
  EXPECT_EQ(rtl::array_scan(r, Value("b")), 2u);
  EXPECT_EQ(rtl::array_scan(r, Value(3)), 3u);
  // The search is limited to the first two elements, so the 3 in third place is not found.
  EXPECT_EQ(rtl::array_scan(r, Value(3), 1, 2), 0u);
  EXPECT_EQ(rtl::array_scan(r, Value("x")), 0u);
  // Deleting closes the gap and shortens the array to 1, 3, "d", which moves "d" from fourth to
  // third place.
  EXPECT_TRUE(rtl::array_delete(r, 2));
  EXPECT_EQ(rtl::array_length(r), 3u);
  EXPECT_EQ(rtl::array_scan(r, Value("d")), 3u);
  EXPECT_FALSE(rtl::array_delete(r, 4));
  EXPECT_FALSE(rtl::array_delete(r, 0));
  // This variant also moves the later elements down but keeps the length, so the freed last slot
  // becomes empty.
  EXPECT_TRUE(rtl::array_delete_keep_length(r, 1));
  EXPECT_EQ(rtl::array_length(r), 3u);
  EXPECT_TRUE(r->back().is_empty());

  Value nested = Value::array({Value::array({Value(1)}), Value("x")});
  rt::ArrayRef copy = rtl::array_copy(nested.array_ref());
  (*copy)[0].items()[0] = Value(99);
  // The copy is deep: changing the inner array of the copy leaves the inner array of the source
  // alone.
  EXPECT_EQ(nested.items()[0].items()[0].number(), 1);

  // an array that holds itself, inside and as a whole: the copy holds its copy
  Value cycle = Value::array({Value(1)});
  Value outer = Value::array({cycle});
  // Array values share their array, so this addition is also seen through outer, which was built
  // before the ring was closed.
  rtl::array_add(cycle.array_ref(), cycle);
  rt::ArrayRef outer_copy = rtl::array_copy(outer.array_ref());
  const rt::ArrayRef& cycle_copy = (*outer_copy)[0].array_ref();
  EXPECT_NE(cycle_copy, cycle.array_ref());
  ASSERT_EQ(cycle_copy->size(), 2u);
  // The inner slot must lead to the copied array itself, not to the source or a further copy.
  // Copying therefore has to recognise an array it has already met; otherwise it would not end on
  // a ring.
  EXPECT_EQ((*cycle_copy)[1].array_ref(), cycle_copy);
  // counted references never free a cycle: break both
  cycle.items().clear();
  cycle_copy->clear();
}

TEST(Procedures, CalledByName) {
  rtl::register_procedures();
  rt::Date d = rtl::date_from_ymd(2024, 3, 7);
  // Rows with fewer arguments check the defaults: SUBSTR without a count takes the rest of the
  // text, and STRTRAN without a replacement deletes what it finds.
  struct Case {
    const char* name;
    rt::Args args;
    Value want;
  } cases[] = {
      {"STR", {Value(1234)}, Value("      1234")},
      {"STR", {Value(3.14159), Value(6), Value(2)}, Value("  3.14")},
      {"VAL", {Value("  12.5x")}, Value(12.5)},
      {"ALLTRIM", {Value("\r\n x  ")}, Value("x")},
      {"LTRIM", {Value("\t x ")}, Value("x ")},
      {"TRIM", {Value(" x  ")}, Value(" x")},
      {"UPPER", {Value("abc1")}, Value("ABC1")},
      {"SUBSTR", {Value("2024/03/07"), Value(6), Value(2)}, Value("03")},
      {"SUBSTR", {Value("abc"), Value(2)}, Value("bc")},
      {"AT", {Value("c"), Value("abcc")}, Value(3)},
      {"RAT", {Value("c"), Value("abcc")}, Value(4)},
      {"STRTRAN", {Value("a b"), Value(" "), Value("*")}, Value("a*b")},
      {"STRTRAN", {Value("a b"), Value(" ")}, Value("ab")},
      {"LEN", {Value("abc")}, Value(3)},
      {"EMPTY", {Value("  ")}, Value(true)},
      {"VALTYPE", {Value(d)}, Value("D")},
      {"DTOS", {Value(d)}, Value("20240307")},
      {"DTOC", {Value(d)}, Value("03/07/24")},
      {"MLCOUNT", {Value("a\r\nb\r\n"), Value(254)}, Value(2)},
      {"MEMOLINE", {Value("a\r\nb"), Value(3), Value(2)}, Value("b  ")},
      {"CHR", {Value(65)}, Value("A")},
      {"ASC", {Value("A")}, Value(65)},
      {"REPLICATE", {Value("-"), Value(3)}, Value("---")},
      {"SPACE", {Value(2)}, Value("  ")},
      {"LEFT", {Value("abc"), Value(1)}, Value("a")},
      {"RIGHT", {Value("abc"), Value(1)}, Value("c")},
      {"FILE", {Value("surely/not/here.txt")}, Value(false)},
      {"MEMOREAD", {Value("surely/not/here.txt")}, Value("")},
  };
  for (Case& c : cases) {
    Value got = rt::call(c.name, c.args);
    // The kind is compared as well as the value, so a result of the wrong kind is reported as
    // such.
    EXPECT_EQ(got.type(), c.want.type()) << c.name;
    EXPECT_TRUE(rt::exact_equal(got, c.want)) << c.name << " gave '" << got.text() << got.number() << "'";
  }
  // The DTOC row above turns a 2024 date into this same text, yet reading it gives 1924.
  EXPECT_EQ(rt::call("CTOD", {Value("03/07/24")}).date().day, rtl::date_from_ymd(1924, 3, 7).day);
  Value arr = Value::array(0);
  // The procedure changes the array behind arr although the value is passed in an argument list,
  // so the later calls see both elements.
  rt::call("AADD", {arr, Value(5)});
  rt::call("AADD", {arr, Value(6)});
  EXPECT_TRUE(rt::exact_equal(rt::call("ASCAN", {arr, Value(6)}), Value(2)));
  rt::call("ASIZE", {arr, Value(1)});
  EXPECT_TRUE(rt::exact_equal(rt::call("ALEN", {arr}), Value(1)));
}

TEST(Procedures, WrongKindsRaiseTheArgumentError) {
  rtl::register_procedures();
  // Records each error raised and replies with "answer", which becomes the result of the failing
  // call.
  auto handler = std::make_shared<test_support::ErrorRecorder>(Value("answer"));
  rt::set_error_handler(Value(rt::BlockRef(handler)));
  struct Case {
    const char* name;
    rt::Args args;
  } cases[] = {
      {"UPPER", {Value(1)}},       {"SUBSTR", {Value("a"), Value("1")}}, {"STR", {Value("1")}},
      {"DTOC", {Value("x")}},      {"LEN", {Value(5)}},                  {"AT", {Value(1), Value("a")}},
      {"MEMOLINE", {Value()}},     {"AADD", {Value(1), Value(2)}},       {"VAL", {Value(1)}},
      {"FWRITE", {Value(1), Value(2)}},
  };
  for (Case& c : cases) {
    // Cleared for every row so that the count of one below belongs to this call alone.
    handler->errors.clear();
    Value got = rt::call(c.name, c.args);
    // Must stop the test on failure, since the checks that follow read the first recorded error.
    ASSERT_EQ(handler->errors.size(), 1u) << c.name;
    EXPECT_EQ(handler->errors[0]->gencode, rt::kErrArgument) << c.name;
    EXPECT_EQ(handler->errors[0]->operation, c.name);
    EXPECT_EQ(got.text(), "answer") << c.name;
  }
  // The handler is shared by the whole program, so it is taken out again before other tests run.
  rt::set_error_handler(Value());
}

}  // namespace
