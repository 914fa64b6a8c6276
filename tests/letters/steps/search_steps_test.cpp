// The step tables of the search window and the search filter: their counts
// and line ranges in the module, and the lines the search window's code
// reports for its controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "letters/windows/search_window.h"
#include "letters/steps/step_texts.h"

namespace {

using letters::StepText;

// Here count includes the headings, which hold no lines, while first_line and last_line are both
// inclusive.
struct Part {
  const char* procedure;
  std::vector<StepText> (*steps)();
  size_t count;
  int first_line, last_line;
};

const Part kParts[] = {
    {"findlet", letters::steps_findlet, 115, 296, 530},
    {"browseclick", letters::steps_browseclick, 8, 845, 851},
    {"dofilter", letters::steps_dofilter, 94, 855, 925},
    {"starfind( p1,p2 )", letters::steps_starfind, 21, 926, 942},
    {"letpass", letters::steps_letpass, 9, 943, 950},
    {"letdel", letters::steps_letdel, 15, 951, 963},
};

TEST(SearchSteps, EachProcedureCoversItsLinesOnceInOrder) {
  // The walk expects each step that holds lines to start where the previous one ended, so a gap,
  // an overlap or a swapped pair fails. For browseclick, next starts at 845 and must finish at
  // 852, one past its last line.
  for (const Part& part : kParts) {
    std::vector<StepText> steps = part.steps();
    SCOPED_TRACE(part.procedure);
    // This must stop the test on a wrong count, because front(), steps[1] and back() below need a
    // table that is not empty.
    ASSERT_EQ(steps.size(), part.count);
    EXPECT_EQ(std::string(steps.front().text), std::string("Define Procedure ") + part.procedure);
    EXPECT_EQ(std::string(steps[1].text), "Code Block");
    EXPECT_EQ(std::string(steps.back().text), "End of Procedure");
    int next = part.first_line;
    for (const StepText& s : steps) {
      // A heading has 0 for both ends and leaves next as it was, so the step after it continues
      // from the step before it.
      if (s.first == 0) {
        EXPECT_EQ(s.last, 0) << s.text;  // a heading
        continue;
      }
      EXPECT_EQ(s.first, next) << s.text;
      EXPECT_LE(s.first, s.last) << s.text;
      next = s.last + 1;
    }
    EXPECT_EQ(next, part.last_line + 1);
  }
}

TEST(SearchSteps, TheFilterIsSetOnItsOwnLines) {
  // Gives the start line of the first step whose text matches exactly, or -1 when there is none,
  // which no expected line can equal.
  auto line_of = [](std::vector<StepText> steps, const std::string& text) {
    for (const StepText& s : steps)
      if (text == s.text) return s.first;
    return -1;
  };
  EXPECT_EQ(line_of(letters::steps_findlet(), "Set Filter To &myse"), 298);
  EXPECT_EQ(line_of(letters::steps_dofilter(), "Set Filter To &myse"), 921);
}

TEST(SearchSteps, TheFilterCriteriaStandUnderTheDesignersCaptions) {
  const char* captions[] = {"حقول البحث", "تحديد هل الخطاب وارد ام صادر", "رقم الخطاب", "الجهة الصادر منها",
                            "بشان موضوع", "تاريخ الصدور", "تاريخ التسجيل", "تاريخ التذكرة",
                            "متابعة رئيس الهيئة", "متابعة مساعد رئيس الهيئة", "متابعة رئيس الفرع", "القسم"};
  std::vector<std::string> found;
  // A "Code Block" step can also hold no lines, so it is left out by its text and the captions
  // remain. Comparing whole vectors then checks their order and number as well as their wording.
  for (const StepText& s : letters::steps_dofilter())
    if (s.first == 0 && std::string(s.text) != "Code Block") found.push_back(s.text);
  EXPECT_EQ(found, std::vector<std::string>(std::begin(captions), std::end(captions)));
}

// Each control is defined on a line of its own properties' step, right
// after the step that names it.
TEST(SearchSteps, EachControlReportsALineOfItsOwnDefinition) {
  std::vector<StepText> steps = letters::steps_findlet();
  for (const letters::SearchControl& c : letters::search_window_controls()) {
    SCOPED_TRACE(c.def.name);
    // The table's size stands for "not found". A reported line outside every step leaves it
    // unchanged and the assertion below stops before indexing.
    size_t at = steps.size();
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].first != 0 && steps[i].first <= c.line && c.line <= steps[i].last) at = i;
    ASSERT_LT(at, steps.size());
    EXPECT_NE(std::string(steps[at].text).find("Properties"), std::string::npos) << steps[at].text;
    // Walks back from the properties step to the nearest step whose text begins with "Define ",
    // and stops at step 0 at the latest.
    size_t define = at;
    while (define > 0 && std::string(steps[define].text).rfind("Define ", 0) != 0) --define;
    std::string head = steps[define].text;
    // The space after the name makes it match whole, so a control text1 is not taken for text10.
    EXPECT_NE(head.find("( " + c.def.name + " "), std::string::npos) << head;
  }
}

}  // namespace
