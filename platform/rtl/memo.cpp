/*
 * Cuts a text into display lines with one walker, for_each_line, which hands each piece to a
 * callback. Collecting, counting and fetching a single line differ only in that callback, so they
 * agree on where lines break. The pieces are views into the caller's text and are copied where
 * they are kept.
 */
#include "platform/rtl/memo.h"

namespace rtl {

namespace {

// Calls emit(line) for every line; stops early when emit returns false.
template <typename Emit>
void for_each_line(std::string_view text, size_t width, bool wrap, Emit emit) {
  if (width < 1) width = 1;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    bool hard_end = end != std::string_view::npos;
    std::string_view line = text.substr(pos, (hard_end ? end : text.size()) - pos);
    pos = hard_end ? end + 2 : text.size();
    // the pieces of one line
    for (;;) {
      if (line.size() <= width) {
        if (!emit(line)) return;
        break;
      }
      size_t cut = width, next = width;
      if (wrap) {
        if (line[width] == ' ') {
          next = width + 1;
        } else {
          // With width 8, "hello world" has its last fitting blank at 5, giving "hello" and
          // "world". A blank at 0 is not used, as it would emit an empty piece.
          size_t blank = line.rfind(' ', width - 1);
          if (blank != std::string_view::npos && blank > 0) cut = blank, next = blank + 1;
        }
      }
      if (!emit(line.substr(0, cut))) return;
      line.remove_prefix(next);
      // Reached when the dropped blank was the last character: "hello " at width 5 is one line,
      // not two.
      if (line.empty()) break;
    }
  }
}

}  // namespace

std::vector<std::string> memo_lines(std::string_view text, size_t width, bool wrap) {
  std::vector<std::string> lines;
  for_each_line(text, width, wrap, [&](std::string_view l) {
    lines.emplace_back(l);
    return true;
  });
  return lines;
}

size_t memo_line_count(std::string_view text, size_t width, bool wrap) {
  size_t n = 0;
  for_each_line(text, width, wrap, [&](std::string_view) {
    ++n;
    return true;
  });
  return n;
}

std::string memo_line(std::string_view text, size_t width, size_t n, bool wrap) {
  std::string found;
  size_t i = 0;
  bool hit = false;
  for_each_line(text, width, wrap, [&](std::string_view l) {
    if (++i < n) return true;
    found.assign(l);
    hit = true;
    return false;
  });
  // hit tells an empty line, which is padded to the width, from a line past the end.
  if (!hit || n == 0) return {};
  if (found.size() < width) found.append(width - found.size(), ' ');
  return found;
}

}  // namespace rtl
