#pragma once
// The switch of a window to right-to-left layout, through the native call
// bridge as the register has always made it.
#include <string_view>

namespace letters {

// Extended-style bits: right-to-left layout, and no inheritance of that
// layout by child windows created later.
inline constexpr long kLayoutRtl = 4194304;
inline constexpr long kNoInheritLayout = 1048576;
inline constexpr long kExtendedStyleIndex = -20;

// Reads the window's extended style with CALLDLL32("GetWindowLong", ...),
// adds the two bits and writes it back with CALLDLL32("SetWindowLong", ...).
// The three statements stand on first_line, first_line + 1, first_line + 2
// of the calling procedure. Neither result is looked at.
void right_to_left(std::string_view window, int first_line);

}  // namespace letters
