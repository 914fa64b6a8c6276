// The design steps of the main-window procedure R3367408220_1: relative lines 1-80 of the module.
#include <string>

#include "letters/settings.h"
#include "letters/steps/step_texts.h"

namespace letters {

// Each row pairs a step's text with the range of module lines it covers. StepText holds a bare
// pointer, so the credit text lives in a static string: a local one would be destroyed on return
// and leave its row, and the copy all_steps makes of it, pointing at freed memory. Being static,
// it is built on the first call only, and a credit text that changes later does not show up here.
std::vector<StepText> steps_main_window() {
  // the credit text of the first status item is a setting
  static const std::string credit_step = "Define New StatusItem ( '" + credit_text_utf8() + "' )";
  // Leaving out the 0, 0 headings, the ranges run from 1 to 80 with no gap or overlap: the popup's
  // items take 24-25, 26-27 and 28, and its end takes 29. A range that grows shifts the rows after
  // it and steps_myexit, which starts at 81. Texts such as "Properties" repeat, so a row is told
  // apart by its position and range, not its text.
  return {
      {"The First Step", 0, 0},
      {"Call Procedure datesettings", 1, 1},
      {"Public variables", 0, 0},
      {"Public myse", 2, 2},
      {"myse = '1=1'", 3, 3},
      {"Define Window  ( win1 )", 4, 7},
      {"Window Events", 0, 0},
      {"Event: ON INIT", 8, 8},
      {"Event: ON RELEASE", 9, 9},
      {"Window Properties", 10, 14},
      {"Window Controls", 0, 0},
      {"Define Context Menu Of Parent Window : win1", 15, 15},
      {"Menu Items", 0, 0},
      {"Define ITEM ( 'تسجيل خطاب جديد' )      SEPARATOR", 16, 17},
      {"Define ITEM ( 'البحث عن الخطابات' )      SEPARATOR", 18, 19},
      {"Define ITEM ( '  خروج من البرنامج' )", 20, 20},
      {"End of menu", 21, 21},
      {"START OF MAIN MENU", 22, 22},
      {"MENU POPUPS", 0, 0},
      {"DEFINE POPUP 'ملف'", 23, 23},
      {"POPUP ITEMS", 0, 0},
      {"Define ITEM ( 'تسجيل خطاب جديد' )      SEPARATOR", 24, 25},
      {"Define ITEM ( 'البحث عن الخطابات' )      SEPARATOR", 26, 27},
      {"Define ITEM ( '  خروج من البرنامج' )", 28, 28},
      {"END OF POPUP", 29, 29},
      {"END OF MAIN MENU", 30, 30},
      {"Define New Statusbar", 31, 31},
      {"Properties", 0, 0},
      {"Items", 0, 0},
      {credit_step.c_str(), 32, 32},
      {"Properties", 0, 0},
      {"Keyboard", 33, 35},
      {"Events", 0, 0},
      {"Event: ON CLICK", 36, 36},
      {"Properties", 0, 0},
      {"Clock", 37, 37},
      {"Properties", 0, 0},
      {"Date", 38, 38},
      {"Properties", 0, 0},
      {"End Statusbar", 39, 39},
      {"Define New Toolbar ( Toolbar1 )", 40, 42},
      {"Properties", 43, 47},
      {"Buttons", 0, 0},
      {"Button ( toolbarbtn1 )", 48, 48},
      {"Events", 0, 0},
      {"Event: ON CLICK", 49, 49},
      {"Properties", 50, 54},
      {"Button ( toolbarbtn2 )", 55, 55},
      {"Events", 0, 0},
      {"Event: ON CLICK", 56, 56},
      {"Properties", 57, 61},
      {"Button ( toolbarbtn3 )", 62, 62},
      {"Events", 0, 0},
      {"Event: ON CLICK", 63, 63},
      {"Properties", 64, 68},
      {"End Toolbar", 69, 69},
      {"End Of Window", 70, 72},
      {"Window Methods", 0, 0},
      {"win1.Maximize ( )", 73, 73},
      {"Window Layout", 0, 0},
      {"Right-To-Left, Window 'Win1'", 74, 76},
      {"Activate window", 77, 78},
      {"Procedures", 79, 80},
  };
}

}  // namespace letters
