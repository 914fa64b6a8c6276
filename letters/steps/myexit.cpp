// The design steps of MYEXIT: relative lines 81-83 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_myexit() {
  return {
      {"Define Procedure myexit", 81, 81},
      {"Code Block", 0, 0},
      {"win1.Release ( )", 82, 82},
      {"End of Procedure", 83, 83},
  };
}

}  // namespace letters
