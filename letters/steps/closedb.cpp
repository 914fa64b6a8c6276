// The design steps of CLOSEDB: relative lines 583-585 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_closedb() {
  return {
      {"Define Procedure closedb", 583, 583},
      {"Code Block", 0, 0},
      {"Close Table", 584, 584},
      {"End of Procedure", 585, 585},
  };
}

}  // namespace letters
