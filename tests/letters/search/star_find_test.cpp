// STARFIND and CHECKDATEIN: the two tests the search filter calls by name.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "letters/search/check_date_in.h"
#include "letters/search/filter_functions.h"
#include "letters/search/star_find.h"
#include "platform/rtl/memo.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "tests/support/error_recorder.h"

namespace {

struct StarCase {
  const char* words;
  const char* text;
  bool found;
};

class StarFind : public ::testing::TestWithParam<StarCase> {};

TEST_P(StarFind, WordsInOrder) {
  const StarCase& c = GetParam();
  EXPECT_EQ(letters::star_find(c.words, c.text), c.found) << "words [" << c.words << "] text [" << c.text << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarFind,
    ::testing::Values(
        // one word, anywhere; case counts
        StarCase{"lease", "the lease of the hall", true}, StarCase{"Lease", "the lease of the hall", false},
        StarCase{"hall", "the lease", false},
        // blanks and asterisks both separate words, which must come in order
        StarCase{"lease hall", "the lease of the hall", true}, StarCase{"lease*hall", "the lease of the hall", true},
        StarCase{"hall lease", "the lease of the hall", false},
        StarCase{"lease hall", "hall and lease", false},
        // the next word is searched from the second character of the match on
        StarCase{"ab b", "ab", true}, StarCase{"ab ab", "ab", false}, StarCase{"aa aa", "aaa", true},
        StarCase{"ab b", "ba", false},
        // B must begin after the first character of A's first occurrence
        StarCase{"cd c", "xcd", false}, StarCase{"cd d", "xcd", true},
        // no words: every text passes
        StarCase{"", "anything", true}, StarCase{"", "", true},
        // a single trailing blank is ignored; any other empty word fails
        StarCase{"lease ", "the lease", true}, StarCase{"lease  ", "the lease", false},
        StarCase{" lease", "the lease", false}, StarCase{"lease  hall", "the lease hall", false},
        StarCase{"*", "the lease", false}, StarCase{" ", "the lease", false},
        StarCase{"lease**hall", "the lease hall", false},
        // a tab is no separator; it is trimmed at the start of a word only
        StarCase{"\tlease", "the lease", true}, StarCase{"a\tb", "a\tb c", true},
        // quotes and brackets are ordinary characters
        StarCase{"O'Neil", "to Mr O'Neil", true}, StarCase{"\"x\"", "say \"x\"", true},
        StarCase{"[a]", "list [a] [b]", true}, StarCase{"[a] [c]", "list [a] [b]", false}));

// A word longer than the memo line of 254 characters is searched as pieces
// of 254, the second from the second character of the first piece's match.
TEST(StarFindLongWord, ContinuesAsFurtherWords) {
  std::string word = std::string(254, 'x') + "yz";
  EXPECT_TRUE(letters::star_find(word, std::string(254, 'x') + "yz"));
  // the pieces need not follow each other
  EXPECT_TRUE(letters::star_find(word, std::string(254, 'x') + " then yz"));
  EXPECT_FALSE(letters::star_find(word, "yz" + std::string(254, 'x')));
  std::string exact(254, 'q');
  EXPECT_TRUE(letters::star_find(exact + " r", exact + "r"));
}

// The words are read the way the run-time's memo lines read the text in
// which every blank and asterisk has become CR LF: checked against that
// facility on texts made of the characters that matter.
std::string star_find_by_memo_lines(std::string words, std::string text) {
  std::string lines_text;
  for (char c : words) lines_text += (c == ' ' || c == '*') ? std::string("\r\n") : std::string(1, c);
  for (const std::string& line : rtl::memo_lines(lines_text, 254, true)) {
    std::string word = rt::trim(line);
    size_t pos = text.find(word);
    if (word.empty() || pos == std::string::npos) return "false";
    text = text.substr(pos + 1);
  }
  return "true";
}

TEST(StarFindLines, AgreeWithTheMemoLineFacility) {
  std::mt19937 random(1256);
  const std::string alphabet = "ab *\r\n\t";
  auto make = [&](size_t max) {
    std::string s(random() % (max + 1), ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string words = make(8), text = make(12);
    std::string expected = star_find_by_memo_lines(words, text);
    ASSERT_EQ(letters::star_find(words, text) ? "true" : "false", expected)
        << "words [" << words << "] text [" << text << "]";
  }
  // and around the line width
  for (int i = 0; i < 300; ++i) {
    std::string words(250 + random() % 20, 'a');
    words[random() % words.size()] = 'b';
    if (random() % 2) words.insert(random() % words.size(), " ");
    std::string text(random() % 600, 'a');
    for (char& c : text)
      if (random() % 40 == 0) c = 'b';
    ASSERT_EQ(letters::star_find(words, text) ? "true" : "false", star_find_by_memo_lines(words, text));
  }
}

struct DateCase {
  const char* value;
  const char* from;
  const char* to;
  bool inside;
};

class CheckDateIn : public ::testing::TestWithParam<DateCase> {};

TEST_P(CheckDateIn, InclusiveRange) {
  const DateCase& c = GetParam();
  EXPECT_EQ(letters::check_date_in(c.value, c.from, c.to), c.inside)
      << c.value << " in " << c.from << " .. " << c.to;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckDateIn,
    ::testing::Values(
        // both ends belong to the range
        DateCase{"2024/03/01", "2024/03/01", "2024/03/31", true}, DateCase{"2024/03/31", "2024/03/01", "2024/03/31", true},
        DateCase{"2024/02/29", "2024/03/01", "2024/03/31", false}, DateCase{"2024/04/01", "2024/03/01", "2024/03/31", false},
        // a range of one day
        DateCase{"2024/03/05", "2024/03/05", "2024/03/05", true}, DateCase{"2024/03/06", "2024/03/05", "2024/03/05", false},
        // from later than to: nothing passes
        DateCase{"2024/03/05", "2024/03/06", "2024/03/04", false},
        // calendar order across months and years, not text order of the whole
        DateCase{"2023/12/31", "2023/12/01", "2024/01/31", true}, DateCase{"2024/01/15", "2023/12/01", "2024/01/31", true},
        DateCase{"2022/06/15", "2023/12/01", "2024/01/31", false},
        // a blank date reduces to nothing and lies below every bound
        DateCase{"    /  /  ", "0001/01/01", "9999/12/31", false}, DateCase{"", "0001/01/01", "9999/12/31", false},
        // each part is trimmed, and the reduced texts compare as texts
        DateCase{"2024/ 3/ 5", "2024/03/01", "2024/03/31", false},
        // a shorter reduced text lies below the longer one it begins
        DateCase{"2024/03/  ", "2024/03/01", "2024/03/31", false}, DateCase{"2024/03/01", "2024/03/  ", "2024/03/01", true},
        DateCase{"2024/03/01", "2024/03/01", "2024/03/  ", false}));

// The reduction and the comparison, against the plain text operations they
// stand for, on texts of the characters that matter.
std::string reduced_by_texts(const std::string& s) {
  auto part = [&](size_t first, size_t count) { return first > s.size() ? std::string() : s.substr(first - 1, count); };
  return rt::trim(part(1, 4)) + rt::trim(part(6, 2)) + rt::trim(part(9, 2));
}

TEST(CheckDateInTexts, AgreeWithTheTextOperations) {
  std::mt19937 random(2024);
  const std::string alphabet = "0129/ \t";
  auto make = [&] {
    std::string s(random() % 12, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    if (random() % 8 == 0 && !s.empty()) s[random() % s.size()] = static_cast<char>(0xC7);
    if (random() % 16 == 0 && !s.empty()) s[random() % s.size()] = '\0';
    return s;
  };
  for (int i = 0; i < 50000; ++i) {
    std::string v = make(), from = make(), to = make();
    std::string rv = reduced_by_texts(v), rf = reduced_by_texts(from), rt_ = reduced_by_texts(to);
    bool expected = rv >= rf && rv <= rt_;
    ASSERT_EQ(letters::check_date_in(v, from, to), expected) << "[" << v << "] [" << from << "] [" << to << "]";
  }
}

TEST(SearchTestsByName, AnswerLogicalsAndRefuseWhatIsNoText) {
  rt::register_procedures({{"STARFIND", rt::adapt<letters::STARFIND>}, {"CHECKDATEIN", rt::adapt<letters::CHECKDATEIN>}});
  test_support::RecordingHandler handler;
  EXPECT_TRUE(rt::call("STARFIND", {rt::Value("a b"), rt::Value("xab")}).logical());
  EXPECT_FALSE(rt::call("STARFIND", {rt::Value("b a"), rt::Value("xab")}).logical());
  EXPECT_TRUE(rt::call("CHECKDATEIN", {rt::Value("2024/01/02"), rt::Value("2024/01/01"), rt::Value("2024/01/02")})
                  .logical());
  EXPECT_TRUE(handler.errors.empty());
  // a field that is not a text where a date text belongs is a run-time error
  rt::call("CHECKDATEIN", {rt::Value(20240101), rt::Value("2024/01/01"), rt::Value("2024/01/02")});
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.errors[0]->gencode, rt::kErrArgument);
  EXPECT_EQ(handler.errors[0]->operation, "CHECKDATEIN");
  rt::call("STARFIND", {rt::Value("a"), rt::Value()});
  ASSERT_EQ(handler.errors.size(), 2u);
  EXPECT_EQ(handler.errors[1]->operation, "STARFIND");
}

}  // namespace
