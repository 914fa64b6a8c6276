#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> all_steps() {
  // design order: the main window's code, then the handlers as the module
  // holds them, then the hand-written procedures
  std::vector<StepText> (*const parts[])() = {
      steps_main_window, steps_myexit,      steps_newlet,      steps_winclose,  steps_findlet,
      steps_letsave,     steps_opendb,      steps_closedb,     steps_editlet,   steps_leteditsave,
      steps_browseclick, steps_winclose2,   steps_dofilter,    steps_starfind,  steps_letpass,
      steps_letdel,      steps_handwritten,
  };
  std::vector<StepText> all;
  for (auto part : parts) {
    std::vector<StepText> steps = part();
    all.insert(all.end(), steps.begin(), steps.end());
  }
  return all;
}

}  // namespace letters
