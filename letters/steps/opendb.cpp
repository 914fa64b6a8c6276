// The design steps of OPENDB: relative lines 580-582 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_opendb() {
  return {
      {"Define Procedure opendb", 580, 580},
      {"Code Block", 0, 0},
      {"Open Table mydata", 581, 581},
      {"End of Procedure", 582, 582},
  };
}

}  // namespace letters
