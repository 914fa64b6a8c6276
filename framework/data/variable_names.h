#pragma once
// Whether a text names a variable as the expression language reads one: a
// letter or "_", then letters, digits and "_".
#include <string_view>

namespace fw {

inline bool is_variable_name(std::string_view s) {
  auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !start(s[0])) return false;
  for (char c : s)
    if (!start(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

}  // namespace fw
