#include "letters/check_date_in.h"

#include "letters/module_lines.h"

namespace letters {

namespace {

// Characters first..first+count-1 (from 1) of s, as far as s reaches.
std::string_view part(std::string_view s, size_t first, size_t count) {
  if (first > s.size()) return {};
  return s.substr(first - 1, count);
}

std::string_view trimmed(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(' ');
  return s.substr(begin, end - begin + 1);
}

// Year, month and day digits joined: at most 8 characters.
struct Reduced {
  char text[8];
  size_t size = 0;

  explicit Reduced(std::string_view date) {
    add(trimmed(part(date, 1, 4)));
    add(trimmed(part(date, 6, 2)));
    add(trimmed(part(date, 9, 2)));
  }
  void add(std::string_view s) {
    for (char c : s) text[size++] = c;
  }
  std::string_view view() const { return {text, size}; }
};

}  // namespace

bool check_date_in(std::string_view value, std::string_view from, std::string_view to) {
  // The hand-written body, lines 965-974.
  set_module_line(965);
  Reduced v(value), low(from), high(to);
  set_module_line(968);
  return v.view() >= low.view() && v.view() <= high.view();
}

}  // namespace letters
