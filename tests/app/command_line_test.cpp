// The command line as the process entry splits it and hands it to MAIN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Parts = std::vector<std::string>;

TEST(CommandLine, SplitsAtBlanksAndKeepsQuotedGroups) {
  struct Case {
    const char* line;
    Parts parts;
  };
  // A quote opened inside a word joins it (ab"c d" is one part), but a closing quote ends the
  // part, so "closed"next makes two. An unclosed group runs to the end of the line, and an empty
  // pair still counts as a part.
  const Case cases[] = {
      {"letters.exe", {"letters.exe"}},
      {"", {}},
      {"  letters.exe   a  b ", {"letters.exe", "a", "b"}},
      {"\"C:\\Program Files\\letters.exe\" x", {"C:\\Program Files\\letters.exe", "x"}},
      {"p \"two words\" three", {"p", "two words", "three"}},
      {"p \"closed\"next", {"p", "closed", "next"}},
      {"p ab\"c d\" e", {"p", "abc d", "e"}},
      {"p \"unclosed group", {"p", "unclosed group"}},
      {"p \"\" x", {"p", "", "x"}},
      {"p\ta", {"p", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(app::split_command_line(c.line), c.parts) << c.line;
}

// Of the 130 arguments offered, 128 parts remain, the path and a1 to a127; the surplus is dropped
// from the end.
TEST(CommandLine, AtMost127ArgumentsFollowThePath) {
  std::string line = "letters.exe";
  for (int n = 1; n <= 130; ++n) line += " a" + std::to_string(n);
  Parts parts = app::split_command_line(line);
  ASSERT_EQ(parts.size(), 128u);
  EXPECT_EQ(parts.back(), "a127");
}

// The path goes, and so does each part starting with two slashes, even a bare "//".
TEST(CommandLine, SwitchesAreKeptFromMain) {
  EXPECT_EQ(app::main_arguments({"p", "//info", "one", "//x:2", "two"}), (Parts{"one", "two"}));
  EXPECT_EQ(app::main_arguments({"p", "/single", "//"}), (Parts{"/single"}));
  EXPECT_EQ(app::main_arguments({"p"}), Parts{});
  EXPECT_EQ(app::main_arguments({}), Parts{});
}

}  // namespace
