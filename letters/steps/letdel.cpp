// Design steps of LETDEL: delete the selected letter, pack, select the one
// before it.
#include "letters/steps/step_texts.h"

namespace letters {

std::vector<StepText> steps_letdel() {
  return {
      {"Define Procedure letdel", 951, 951},
      {"Code Block", 0, 0},
      {"vmyid = winsub.browse1.Value", 952, 952},
      {"Goto Record Number vmyid", 953, 953},
      {"Delete Record (Mark for deletion)", 954, 954},
      {"Pack", 955, 955},
      {"vmyid = vmyid - 1", 956, 956},
      {"IF ( vmyid < 1 )", 957, 957},
      {"Code Block", 0, 0},
      {"vmyid = 1", 958, 958},
      {"END OF IF STATEMENT", 959, 959},
      {"winsub.browse1.Value := vmyid", 960, 960},
      {"winsub.browse1.Refresh ( )", 961, 961},
      {"winsub.browse1.SetFocus ( )", 962, 962},
      {"End of Procedure", 963, 963},
  };
}

}  // namespace letters
