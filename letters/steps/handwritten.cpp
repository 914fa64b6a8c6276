// The design steps of the hand-written procedures CHECKDATEIN and DATESETTINGS: relative lines 964-979 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_handwritten() {
  return {
      {"Procedures written manually  ( Code  )", 0, 0},
      {"Define Procedure checkdatein( p1,p2,p3 )", 964, 964},
      {"Code Block", 0, 0},
      {"mycode", 965, 974},
      {"End of Procedure", 975, 975},
      {"Define Procedure datesettings", 976, 976},
      {"Code Block", 0, 0},
      {"mycode", 977, 978},
      {"End of Procedure", 979, 979},
  };
}

}  // namespace letters
