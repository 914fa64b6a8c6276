// The design steps of WINCLOSE2: relative lines 852-854 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_winclose2() {
  return {
      {"Define Procedure winclose2", 852, 852},
      {"Code Block", 0, 0},
      {"winsub2.Release ( )", 853, 853},
      {"End of Procedure", 854, 854},
  };
}

}  // namespace letters
