#include "letters/windows/right_to_left.h"

#include <cstdint>

#include "letters/module_lines.h"
#include "platform/kit/kit.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"

namespace letters {

namespace {
// The handle is fetched afresh for each of the two calls.
rt::Value handle_of(std::string_view window) {
  return rt::Value(static_cast<double>(kit::window_handle(window)));
}
}  // namespace

void right_to_left(std::string_view window, int first_line) {
  set_module_line(first_line);
  rt::Value style = rt::call("CALLDLL32", {rt::Value("GetWindowLong"), rt::Value("USER32.DLL"),
                                           handle_of(window), rt::Value(kExtendedStyleIndex)});
  set_module_line(first_line + 1);
  // native values are 32-bit integers; the OR is bitwise on them
  const auto old_style = static_cast<int32_t>(static_cast<int64_t>(style.number()));
  const int32_t new_style = old_style | static_cast<int32_t>(kLayoutRtl) | static_cast<int32_t>(kNoInheritLayout);
  set_module_line(first_line + 2);
  rt::call("CALLDLL32", {rt::Value("SetWindowLong"), rt::Value("USER32.DLL"), handle_of(window),
                         rt::Value(kExtendedStyleIndex), rt::Value(new_style)});
}

}  // namespace letters
