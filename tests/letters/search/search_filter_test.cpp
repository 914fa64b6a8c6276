// The search filter built from each criterion, installed on a real letters
// table and run through it; typed values are searched for literally.
#include <gtest/gtest.h>

#include "letters/module_lines.h"
#include "letters/search/filter_functions.h"
#include "letters/search/search_filter.h"
#include "platform/expr/expr.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/letters/letters_support.h"
#include "tests/letters/register_folder.h"
#include "tests/support/error_recorder.h"

namespace {

using letters::DateRange;
using letters::SearchCriteria;
using letters_test::Letter;

// The register's letters: record numbers 1 to 9.
std::vector<Letter> register_letters() {
  // Index i becomes record i + 1, and the expected lists below hold record numbers. Changing a
  // field here can change the answers of many tests.
  std::vector<Letter> l(9);
  l[0] = {.letnum = "15", .letname = "lease of the hall", .letregion = "Ministry of Works",
          .letdate = "2024/03/01", .recdate = "2024/03/02", .letrem = "2024/04/01", .letdep = "Accounts",
          .motnum1 = true, .motnum3 = true};
  l[1] = {.letnum = "150", .letname = "hall lease renewal", .letregion = "O'Neil & \"Sons\"",
          .letdate = "2024/03/15", .recdate = "2024/03/16", .letrem = "2024/05/01", .letdep = "Legal",
          .motnum1 = true};
  l[2] = {.letnum = "15/A", .letname = "ab", .letregion = "[x] corp", .letdate = "2024/02/29",
          .recdate = "2024/03/01", .letrem = "2024/03/31", .letdep = "Accounts payable", .motnum3 = true};
  l[3] = {.letnum = "115", .letname = "the lease", .letregion = "Ministry of Health", .letdate = "2023/12/31",
          .recdate = "2024/01/02", .letrem = "2024/01/10", .letdep = "Legal", .motnum2 = true};
  // The same letter as record 1 except for its type, so only the LETTYPE term can tell the two
  // apart.
  l[4] = {.letnum = "15", .letname = "lease of the hall", .letregion = "Ministry of Works",
          .letdate = "2024/03/01", .recdate = "2024/03/02", .letrem = "2024/04/01", .letdep = "Accounts",
          .lettype = 2, .motnum1 = true, .motnum3 = true};
  // The dates stay blank, so this letter passes the type term but no date range.
  l[5] = {.letnum = "7", .letname = "no dates", .letregion = "Ministry of Works", .letdep = "Accounts"};
  // These fields hold text that looks like filter code, so that typed code has something to match
  // when it is taken literally.
  l[6] = {.letnum = "8", .letname = ") .OR. .T. .OR. (", .letregion = "\"] + LETNUM + [\"", .letdate = "2024/03/10",
          .recdate = "2024/03/10", .letrem = "2024/03/10", .letdep = "}{||"};
  l[7] = {.letnum = "9", .letname = rt::ar(u8"تأجير القاعة الكبرى"), .letregion = rt::ar(u8"وزارة الأشغال"),
          .letdate = "2024/06/01", .recdate = "2024/06/01", .letrem = "2024/06/01", .letdep = rt::ar(u8"الحسابات")};
  // Differs from other records in the case of its letters, which shows that matching is
  // case-sensitive.
  l[8] = {.letnum = "10", .letname = "Lease", .letregion = "ministry of works", .letdate = "2024/03/20",
          .recdate = "2024/03/20", .letrem = "2024/03/20", .letdep = "accounts", .motnum1 = true,
          .motnum2 = true, .motnum3 = true};
  return l;
}

// Each test gets a new folder and a new nine-letter table, so a filter installed by one test
// cannot reach the next.
class SearchFilter : public ::testing::Test {
 protected:
  void SetUp() override {
    expr::register_library();
    table::install();
    // The filter text calls these two functions by name, so they are registered before any filter
    // is compiled.
    rt::register_procedures({{"STARFIND", rt::adapt<letters::STARFIND>}, {"CHECKDATEIN", rt::adapt<letters::CHECKDATEIN>}});
    letters::register_filter_tests();
    // The follow-up terms compare with M->TRUE, so this variable has to exist before such a filter
    // is evaluated.
    rt::public_define("TRUE", rt::Value(true));
    rt::public_define("FALSE", rt::Value(false));
    letters_test::make_letters_table(register_letters());
    letters_test::open_letters_table();
  }

  // Installs the filter of these criteria and answers the records that pass.
  std::vector<long> search(const SearchCriteria& c) {
    std::string text = letters::search_filter_text(c);
    letters::install_search_filter(text);
    // The table must report the filter text unchanged, because the text is compiled again below.
    EXPECT_EQ(table::filter_text(), text);
    std::vector<long> found = letters_test::passing_records();
    // The grid evaluates the description on its own: it compiles and agrees.
    rt::BlockRef description = expr::compile(text);
    EXPECT_TRUE(description) << text;
    // A text that does not compile has already failed the check above; evaluating its empty block
    // would end the run instead of reporting the failure.
    if (description) {
      std::vector<long> by_description;
      // Going to a record by its number also reaches the records the filter hides, so the block
      // judges all nine. For letter type 2 both ways must give record 5 alone.
      for (long r = 1; r <= table::record_count(); ++r) {
        table::go_to(r);
        if (description->eval({}).logical()) by_description.push_back(r);
      }
      EXPECT_EQ(by_description, found) << text;
    }
    return found;
  }

  // No table is made with the folder, since SetUp makes one that already holds the letters.
  letters_test::RegisterFolder folder{false};
  test_support::RecordingHandler handler;
};

using Records = std::vector<long>;

TEST_F(SearchFilter, LetterTypeIsAlwaysApplied) {
  // Empty criteria still ask for letter type 1, so record 5, the one letter of type 2, is missing.
  EXPECT_EQ(search({}), (Records{1, 2, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(search({.letter_type = 2}), (Records{5}));
  EXPECT_TRUE(handler.errors.empty());
}

TEST_F(SearchFilter, TextCriteriaAreCaseSensitivePrefixes) {
  struct Case {
    const char* what;
    SearchCriteria criteria;
    Records expected;
  };
  // "15" begins "15", "150" and "15/A" but not "115", so records 1, 2 and 3 pass and record 4 does
  // not. Record 5 also has number "15" but falls to its type. An empty text sets no condition,
  // while one longer than the field matches nothing.
  const Case cases[] = {
      {"number 15", {.letter_number = "15"}, {1, 2, 3}},
      {"empty number", {.letter_number = ""}, {1, 2, 3, 4, 6, 7, 8, 9}},
      {"number longer than the field", {.letter_number = "15" + std::string(300, 'x')}, {}},
      {"party", {.issuing_party = "Ministry"}, {1, 4, 6}},
      {"party in small letters", {.issuing_party = "ministry"}, {9}},
      {"party inside the field", {.issuing_party = "Works"}, {}},
      {"department", {.department = "Accounts"}, {1, 3, 6}},
      {"department in full", {.department = "Accounts payable"}, {3}},
      {"Arabic party", {.issuing_party = rt::ar(u8"وزارة")}, {8}},
      {"Arabic department", {.department = rt::ar(u8"الحسابات")}, {8}},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.criteria), c.expected) << c.what;
  EXPECT_TRUE(handler.errors.empty());
}

TEST_F(SearchFilter, TypedQuotesBracketsAndCodeStayData) {
  struct Case {
    const char* what;
    SearchCriteria criteria;
    Records expected;
  };
  // Each text would end a string literal or add a condition if it were pasted into the filter
  // unquoted. An expected empty list shows that the typed .OR. did not take effect; records 2, 3
  // and 7 pass because their fields really contain the typed characters.
  const Case cases[] = {
      {"apostrophe", {.issuing_party = "O'Neil"}, {2}},
      {"both quotes", {.issuing_party = "O'Neil & \"Sons\""}, {2}},
      {"brackets", {.issuing_party = "[x]"}, {3}},
      {"a closing bracket and code", {.issuing_party = "\"] + LETNUM + [\""}, {7}},
      {"code that would pass all", {.issuing_party = "\") .OR. (1=1) .OR. (\""}, {}},
      {"single-quoted code", {.letter_number = "') .OR. .T. .OR. ('"}, {}},
      {"a block's braces", {.department = "}{||"}, {7}},
      {"a field name", {.letter_number = "LETNUM"}, {}},
      {"subject with code", {.subject_words = ") .OR. .T. .OR. ("}, {7}},
      {"subject with a quote", {.subject_words = "O'Neil"}, {}},
      {"every quote form at once", {.department = "'\"][}"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.criteria), c.expected) << c.what;
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(handler.errors.empty()) << handler.errors.front()->description.text();
}

TEST_F(SearchFilter, SubjectWordsInOrderAndOverlapping) {
  struct Case {
    const char* what;
    std::string words;
    Records expected;
  };
  // Words must follow each other in the subject: "lease hall" finds "lease of the hall" in record
  // 1, but not "hall lease renewal" in record 2. For "ab b" the search goes on from the second
  // character of the match, so the "b" of "ab" in record 3 counts again. One trailing blank is
  // ignored, whereas a second one makes an empty word, which fails.
  const Case cases[] = {
      {"two words in order", "lease hall", {1}},
      {"the other order", "hall lease", {2}},
      {"an asterisk separates too", "hall*renewal", {2}},
      {"one word", "lease", {1, 2, 4}},
      {"small letters only", "Lease", {9}},
      {"overlapping words", "ab b", {3}},
      {"a leading blank", " lease", {}},
      {"two trailing blanks", "lease  ", {}},
      {"one trailing blank", "lease ", {1, 2, 4}},
      {"an asterisk alone", "*", {}},
      {"nothing typed", "", {1, 2, 3, 4, 6, 7, 8, 9}},
      {"Arabic words", rt::ar(u8"تأجير الكبرى"), {8}},
  };
  for (const Case& c : cases) EXPECT_EQ(search({.subject_words = c.words}), c.expected) << c.what;
  EXPECT_TRUE(handler.errors.empty());
}

TEST_F(SearchFilter, DateRangesIncludeBothEnds) {
  struct Case {
    const char* what;
    SearchCriteria criteria;
    Records expected;
  };
  // Several bounds fall exactly on a record's date. In the last case record 1 lies on all three
  // lower bounds and record 2 has its reminder on the upper bound 2024/05/01; records 7 and 9 pass
  // the first two ranges but their reminders come before 2024/04/01. Record 6 has blank dates and
  // fails even the widest range.
  const Case cases[] = {
      {"issue, one day", {.issue_date = DateRange{"2024/03/01", "2024/03/01"}}, {1}},
      {"issue, March", {.issue_date = DateRange{"2024/03/01", "2024/03/31"}}, {1, 2, 7, 9}},
      {"issue, across the year", {.issue_date = DateRange{"2023/12/31", "2024/02/29"}}, {3, 4}},
      {"issue, from after to", {.issue_date = DateRange{"2024/03/31", "2024/03/01"}}, {}},
      {"issue, everything: blank dates fail", {.issue_date = DateRange{"0001/01/01", "9999/12/31"}},
       {1, 2, 3, 4, 7, 8, 9}},
      {"registration", {.registration_date = DateRange{"2024/03/01", "2024/03/02"}}, {1, 3}},
      {"reminder", {.reminder_date = DateRange{"2024/03/31", "2024/04/01"}}, {1, 3}},
      {"all three",
       {.issue_date = DateRange{"2024/03/01", "2024/03/31"},
        .registration_date = DateRange{"2024/03/02", "2024/03/31"},
        .reminder_date = DateRange{"2024/04/01", "2024/05/01"}},
       {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(search(c.criteria), c.expected) << c.what;
  EXPECT_TRUE(handler.errors.empty());
}

TEST_F(SearchFilter, FollowUpFlagsMustAllHold) {
  // A flag that is not set adds no condition, rather than asking for false: record 9 has all three
  // flags and still passes when only the first is asked for.
  EXPECT_EQ(search({.follow_up1 = true}), (Records{1, 2, 9}));
  EXPECT_EQ(search({.follow_up2 = true}), (Records{4, 9}));
  // Record 2 has the first flag but not the third, so it drops out.
  EXPECT_EQ(search({.follow_up1 = true, .follow_up3 = true}), (Records{1, 9}));
  EXPECT_EQ(search({.follow_up1 = true, .follow_up2 = true, .follow_up3 = true}), (Records{9}));
  EXPECT_TRUE(handler.errors.empty());
}

TEST_F(SearchFilter, EveryCriterionTogether) {
  // Every text and date here fits records 1 and 5 alike, so the letter type alone decides which of
  // them is found.
  SearchCriteria all{.letter_type = 1,
                     .letter_number = "15",
                     .issuing_party = "Ministry",
                     .subject_words = "lease hall",
                     .issue_date = DateRange{"2024/03/01", "2024/03/01"},
                     .registration_date = DateRange{"2024/03/02", "2024/03/02"},
                     .reminder_date = DateRange{"2024/04/01", "2024/04/01"},
                     .follow_up1 = true,
                     .follow_up3 = true,
                     .department = "Acc"};
  EXPECT_EQ(search(all), (Records{1}));
  all.letter_type = 2;
  EXPECT_EQ(search(all), (Records{5}));
  // Neither record has the second flag, so one more condition empties the result.
  all.follow_up2 = true;
  EXPECT_EQ(search(all), (Records{}));
  // "1=1" then one term per criterion, in the order of the filter text
  EXPECT_EQ(letters::search_filter_text({.letter_type = 2, .follow_up2 = true}),
            "1=1 .AND. LETTYPE = 2 .AND. MOTNUM2 = M->TRUE");
  EXPECT_TRUE(handler.errors.empty());
}

TEST_F(SearchFilter, NoCriterionPassesEveryLetterAndGoesTopOnNone) {
  // Unlike the text built from empty criteria, this filter has no condition on the type, so record
  // 5 appears as well.
  letters::install_search_filter(letters::kFilterAll);
  EXPECT_EQ(letters_test::passing_records(), (Records{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  letters::install_search_filter(letters::search_filter_text({.letter_number = "nothing"}));
  // With no record passing, going to the top ends at the end of the table.
  table::go_top();
  EXPECT_TRUE(table::at_end());
}

// The filter runs STARFIND and CHECKDATEIN on the record's texts without a
// call level; over a field that is no text each runs as a procedure and
// raises the argument error in its own level, on its first statement.
TEST_F(SearchFilter, AFieldThatIsNoTextFailsInTheFunctionsOwnLevel) {
  // LETTYPE holds a number, which makes it the wrong argument for both functions. The int is
  // passed through module_line to give the line expected in the function's own level.
  const std::pair<const char*, int> cases[] = {
      {"1=1 .AND. STARFIND(\"lease\", LETTYPE)", 927},
      {"1=1 .AND. CHECKDATEIN(LETTYPE, \"2024/01/01\", \"2024/12/31\")", 965},
  };
  for (const auto& [text, line] : cases) {
    // The checks below look at the first error, which in the second round would otherwise still be
    // the one from STARFIND.
    handler.errors.clear();
    letters::install_search_filter(text);
    // Looking for the first passing record evaluates the filter, and that raises the error.
    table::go_top();
    ASSERT_FALSE(handler.errors.empty()) << text;
    EXPECT_EQ(handler.errors.front()->gencode, rt::kErrArgument) << text;
    // "1=1 .AND. " is 10 characters long, so the name starts at index 10 and ends before the first
    // bracket. In the first text the bracket is at 18, which leaves 8 characters, "STARFIND".
    const std::string name = std::string(text).substr(10, std::string(text).find('(') - 10);
    EXPECT_EQ(handler.line_in(name), letters::module_line(line)) << text;
    EXPECT_EQ(handler.levels_of(handler.errors.front()).front().name, name) << text;
  }
  // While this filter stays installed, further moves through the table would evaluate it and raise
  // the error again.
  table::clear_filter();
}

}  // namespace
