// The step map against the layout of the module: counts, ranges, the fixed
// points the error report relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "letters/settings.h"
#include "letters/steps/step_texts.h"

namespace {

using letters::StepText;

// One part of the module. Its count takes in headings as well as steps with lines, and its line
// range includes both ends.
struct Part {
  const char* name;
  std::vector<StepText> (*steps)();
  int count, first_line, last_line;
};

// Every part of the module: its steps and the lines they cover.
const std::vector<Part>& parts() {
  // The rows are in module order and their ranges join without gaps: 1 to 80, 81 to 83, 84 to 292,
  // and so on to 979. Their counts add up to the 640 steps expected of the joined list, so a step
  // added to one part changes its row here and the totals below.
  static const std::vector<Part> table = {
      {"main window", letters::steps_main_window, 63, 1, 80},
      {"myexit", letters::steps_myexit, 4, 81, 83},
      {"newlet", letters::steps_newlet, 94, 84, 292},
      {"winclose", letters::steps_winclose, 4, 293, 295},
      {"findlet", letters::steps_findlet, 115, 296, 530},
      {"letsave", letters::steps_letsave, 47, 531, 579},
      {"opendb", letters::steps_opendb, 4, 580, 582},
      {"closedb", letters::steps_closedb, 4, 583, 585},
      {"editlet", letters::steps_editlet, 106, 586, 805},
      {"leteditsave", letters::steps_leteditsave, 39, 806, 844},
      {"browseclick", letters::steps_browseclick, 8, 845, 851},
      {"winclose2", letters::steps_winclose2, 4, 852, 854},
      {"dofilter", letters::steps_dofilter, 94, 855, 925},
      {"starfind", letters::steps_starfind, 21, 926, 942},
      {"letpass", letters::steps_letpass, 9, 943, 950},
      {"letdel", letters::steps_letdel, 15, 951, 963},
      {"handwritten", letters::steps_handwritten, 9, 964, 979},
  };
  return table;
}

// Both ends must be 0. A step with just one of them 0 is not a heading and goes on to the range
// checks, where it fails.
bool heading(const StepText& s) { return s.first == 0 && s.last == 0; }

TEST(StepMap, EachPartHasItsCountAndCoversItsLinesInOrder) {
  for (const Part& part : parts()) {
    SCOPED_TRACE(part.name);
    std::vector<StepText> steps = part.steps();
    EXPECT_EQ(steps.size(), static_cast<size_t>(part.count));
    // The line the next step must start on. For myexit it begins at 81 and has to end at 84, which
    // shows that 81 to 83 are covered without gap or overlap.
    int next = part.first_line;
    for (const StepText& s : steps) {
      if (heading(s)) continue;
      EXPECT_EQ(s.first, next) << s.text;
      EXPECT_LE(s.first, s.last) << s.text;
      next = s.last + 1;
    }
    EXPECT_EQ(next, part.last_line + 1);
  }
}

TEST(StepMap, HandlersOpenWithTheirHeadAndCodeBlockAndCloseWithTheEnd) {
  for (const Part& part : parts()) {
    // These two parts are not single handlers: the main window's table opens with the heading "The
    // First Step" and ends with "Procedures", so the shape checked below does not apply.
    if (std::string(part.name) == "main window" || std::string(part.name) == "handwritten") continue;
    SCOPED_TRACE(part.name);
    std::vector<StepText> steps = part.steps();
    // Head, code block and end are three separate steps, and the indexing below relies on them
    // being there.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(std::string(steps[0].text).rfind("Define Procedure ", 0), 0u);
    EXPECT_EQ(steps[0].first, part.first_line);
    EXPECT_EQ(steps[0].last, part.first_line);
    EXPECT_STREQ(steps[1].text, "Code Block");
    EXPECT_STREQ(steps.back().text, "End of Procedure");
    EXPECT_EQ(steps.back().first, part.last_line);
  }
}

TEST(StepMap, AllStepsHold640With158HeadingsAndCoverLines1To979Once) {
  // The parts are tested one by one above; this checks that joining them keeps their order and
  // drops or repeats nothing.
  std::vector<StepText> all = letters::all_steps();
  ASSERT_EQ(all.size(), 640u);
  int headings = 0, next = 1;
  for (const StepText& s : all) {
    if (heading(s)) {
      ++headings;
      continue;
    }
    EXPECT_EQ(s.first, next) << s.text;
    // Headings never reach this line, so next moves past real lines only and ends at 980, one past
    // the last line, 979.
    next = s.last + 1;
  }
  EXPECT_EQ(headings, 158);
  EXPECT_EQ(640 - headings, 482);
  EXPECT_EQ(next, 980);
  EXPECT_STREQ(all.front().text, "The First Step");
  EXPECT_STREQ(all.back().text, "End of Procedure");
  EXPECT_EQ(all.back().first, 979);
}

// Steps by number (from 1) that the error report and the design fix.
TEST(StepMap, FixedStepsOfTheMainWindow) {
  // Numbers count from 1 across the whole module, so step n is at index n - 1. Step 635 is the
  // fourth step of the handwritten part, since 631 steps come before it.
  struct Fixed {
    size_t number;
    const char* text;
    int first, last;
  };
  const Fixed fixed[] = {
      {1, "The First Step", 0, 0},
      {2, "Call Procedure datesettings", 1, 1},
      {6, "Define Window  ( win1 )", 4, 7},
      {8, "Event: ON INIT", 8, 8},
      {9, "Event: ON RELEASE", 9, 9},
      {10, "Window Properties", 10, 14},
      {61, "Right-To-Left, Window 'Win1'", 74, 76},
      {62, "Activate window", 77, 78},
      {63, "Procedures", 79, 80},
      {635, "mycode", 965, 974},
      {639, "mycode", 977, 978},
      {640, "End of Procedure", 979, 979},
  };
  std::vector<StepText> all = letters::all_steps();
  // The loop indexes up to 639 without a check of its own, so a shorter list has to stop the test
  // here.
  ASSERT_EQ(all.size(), 640u);
  for (const Fixed& f : fixed) {
    SCOPED_TRACE(f.number);
    EXPECT_STREQ(all[f.number - 1].text, f.text);
    EXPECT_EQ(all[f.number - 1].first, f.first);
    EXPECT_EQ(all[f.number - 1].last, f.last);
  }
  // the credit status item carries the credit text, address included
  EXPECT_EQ(std::string(all[29].text), "Define New StatusItem ( '" + letters::credit_text_utf8() + "' )");
  EXPECT_NE(letters::credit_text_utf8().find(letters::kWebAddress), std::string::npos);
}

TEST(StepMap, SetFilterStepsAreStoredLiterally) {
  // The name after the ampersand has to stay in the step's text as written, not replaced by a
  // filter's value. The exact list of lines also shows that no third step has this text.
  std::vector<StepText> all = letters::all_steps();
  std::vector<int> lines;
  for (const StepText& s : all)
    if (std::string(s.text) == "Set Filter To &myse") lines.push_back(s.first);
  EXPECT_EQ(lines, (std::vector<int>{298, 921}));
}

}  // namespace
