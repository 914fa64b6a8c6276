#pragma once
// The register's trimming (blanks, tabs, CR and LF at the start, blanks at
// the end) as a view into the text: the filter's functions run once per
// record and must not build texts.
#include <string_view>

namespace letters {

inline std::string_view trimmed_view(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size() && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r' || s[begin] == '\n'))
    ++begin;
  size_t end = s.size();
  while (end > begin && s[end - 1] == ' ') --end;
  return s.substr(begin, end - begin);
}

}  // namespace letters
