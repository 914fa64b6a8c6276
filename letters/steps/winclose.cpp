// The design steps of WINCLOSE: relative lines 293-295 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_winclose() {
  return {
      {"Define Procedure winclose", 293, 293},
      {"Code Block", 0, 0},
      {"winsub.Release ( )", 294, 294},
      {"End of Procedure", 295, 295},
  };
}

}  // namespace letters
