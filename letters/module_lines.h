#pragma once
// The register's procedures stand in one generated module whose lines the
// step map names. Every statement sets its frame's line as it runs with
// set_module_line, given as the line relative to the base line (the
// numbering of the step map and of the error log); the frame holds the
// module's absolute line. The entry procedures stand before the base line:
// their relative lines are negative.
#include "letters/steps/step_texts.h"
#include "platform/runtime/callstack.h"

namespace letters {

constexpr int module_line(int relative) { return kBaseLine + relative; }

inline void set_module_line(int relative) { rt::set_line(module_line(relative)); }

}  // namespace letters
