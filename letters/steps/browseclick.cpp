// Design steps of BROWSECLICK: the edit window on the grid's selected record.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_browseclick() {
  return {
      {"Define Procedure browseclick", 845, 845},
      {"Code Block", 0, 0},
      {"vmyid = winsub.browse1.Value", 846, 846},
      {"Goto Record Number vmyid", 847, 847},
      {"Call Procedure editlet", 848, 848},
      {"winsub.browse1.Refresh ( )", 849, 849},
      {"winsub.browse1.SetFocus ( )", 850, 850},
      {"End of Procedure", 851, 851},
  };
}

}  // namespace letters
