#pragma once
// The step map of the letters register's one resistance: the design steps in
// design order, each with the lines of the generated module it produced
// (relative to the base line; headings carry 0, 0).
#include <vector>

namespace letters {

struct StepText {
  const char* text;  // UTF-8 in the source; converted to code page 1256 when registered
  int first;
  int last;
};

inline constexpr const char* kMainResistance = "Circuits\\Main\\Main\\Main";
inline constexpr int kBaseLine = 53;

// The steps of each part of the module, in design order (steps_*.cpp).
std::vector<StepText> steps_main_window();   // steps 1-63, lines 1-80
std::vector<StepText> steps_myexit();        // 64-67,   81-83
std::vector<StepText> steps_newlet();        // 68-161,  84-292
std::vector<StepText> steps_winclose();      // 162-165, 293-295
std::vector<StepText> steps_findlet();       // 166-280, 296-530
std::vector<StepText> steps_letsave();       // 281-327, 531-579
std::vector<StepText> steps_opendb();        // 328-331, 580-582
std::vector<StepText> steps_closedb();       // 332-335, 583-585
std::vector<StepText> steps_editlet();       // 336-441, 586-805
std::vector<StepText> steps_leteditsave();   // 442-480, 806-844
std::vector<StepText> steps_browseclick();   // 481-488, 845-851
std::vector<StepText> steps_winclose2();     // 489-492, 852-854
std::vector<StepText> steps_dofilter();      // 493-586, 855-925
std::vector<StepText> steps_starfind();      // 587-607, 926-942
std::vector<StepText> steps_letpass();       // 608-616, 943-950
std::vector<StepText> steps_letdel();        // 617-631, 951-963
std::vector<StepText> steps_handwritten();   // 632-640, 964-979

// The headings (0, 0) of the whole map number 158 and its ranged steps 482.
// The tables above hold, headings + ranged steps:
//   main window 20+43, myexit 1+3, newlet 31+63, winclose 1+3, letsave 1+46,
//   opendb 1+3, closedb 1+3, editlet 31+75, leteditsave 1+38, winclose2 1+3,
//   handwritten 3+6: 92 headings, 286 ranged steps;
//   findlet 35+80, browseclick 1+7, dofilter 23+71, starfind 4+17,
//   letpass 1+8, letdel 2+13: 66 headings, 196 ranged steps.

// All 640 in design order.
std::vector<StepText> all_steps();

}  // namespace letters
