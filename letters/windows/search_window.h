#pragma once
// The search window "winsub" that FINDLET defines: the window and its 32
// controls in definition order, each with the module line of the statement
// that defines it.
#include <vector>

#include "platform/kit/kit.h"

namespace letters {

inline constexpr const char* kSearchWindow = "winsub";
inline constexpr const char* kResultGrid = "browse1";

struct SearchControl {
  int line;  // relative module line of its definition
  kit::ControlDef def;
};

kit::WindowDef search_window();
const std::vector<SearchControl>& search_window_controls();

}  // namespace letters
