// Design steps of LETPASS: the recipient typed into textpass is recorded.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_letpass() {
  return {
      {"Define Procedure letpass", 943, 943},
      {"Code Block", 0, 0},
      {"vletman = winsub.textpass.Value", 944, 944},
      {"vmyid = winsub.browse1.Value", 945, 945},
      {"Goto Record Number vmyid", 946, 946},
      {"Replace Field letman with vletman", 947, 947},
      {"winsub.browse1.Refresh ( )", 948, 948},
      {"winsub.browse1.SetFocus ( )", 949, 949},
      {"End of Procedure", 950, 950},
  };
}

}  // namespace letters
