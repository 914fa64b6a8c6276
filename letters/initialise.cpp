#include "letters/letters.h"
#include "letters/steps/step_texts.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace letters {

void initialise() {
  // 1. every framework table and flag, among them the empty step map
  rt::call("QV_ON");
  // 2.-4. the step map of the main window's resistance; results not used
  rt::call("QV_ESARES", {rt::Value(kMainResistance), rt::Value(kBaseLine)});
  rt::call("QV_ESAGOAL", {rt::Value(kMainResistance), rt::Value("Main")});
  for (const StepText& step : all_steps())
    rt::call("QV_ESASTEP", {rt::Value(kMainResistance), rt::Value(rt::utf8_to_cp1256(step.text)),
                            rt::Value(step.first), rt::Value(step.last)});
}

}  // namespace letters
