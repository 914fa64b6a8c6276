#pragma once
// Memo lines: a text cut into lines of at most `width` characters.
//
// Each CR LF ends a line and a final one adds no further line (an empty text
// has no lines). A longer line continues as further lines: with word wrap it
// is broken after the last blank that fits (the blank is dropped), or at the
// width when no blank fits; without word wrap always at the width.
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

std::vector<std::string> memo_lines(std::string_view text, size_t width = 79, bool wrap = true);
size_t memo_line_count(std::string_view text, size_t width = 79, bool wrap = true);
// Line n (1-based) padded with blanks to the width; "" past the last line.
std::string memo_line(std::string_view text, size_t width, size_t n, bool wrap = true);

}  // namespace rtl
