#include "letters/check_date_in.h"

#include <compare>
#include <cstdint>

#include "letters/module_lines.h"
#include "letters/trimmed_view.h"

namespace letters {

namespace {

// Characters first..first+count-1 (from 1) of s, as far as s reaches.
std::string_view part(std::string_view s, size_t first, size_t count) {
  if (first > s.size()) return {};
  return s.substr(first - 1, count);
}

// Year, month and day digits joined (at most 8 characters), held as a
// number that orders as the text does: its bytes from the left, padded with
// zero bytes, then its length. Nothing is copied, for this runs three times
// per date term of every record the filter examines.
struct Reduced {
  uint64_t bytes = 0;
  unsigned size = 0;

  explicit Reduced(std::string_view date) {
    add(trimmed_view(part(date, 1, 4)));
    add(trimmed_view(part(date, 6, 2)));
    add(trimmed_view(part(date, 9, 2)));
  }
  void add(std::string_view s) {
    for (char c : s) {
      bytes |= uint64_t{static_cast<unsigned char>(c)} << (56 - 8 * size);
      ++size;
    }
  }
  friend auto operator<=>(const Reduced& a, const Reduced& b) {
    if (a.bytes != b.bytes) return a.bytes <=> b.bytes;
    return a.size <=> b.size;
  }
};

}  // namespace

bool check_date_in(std::string_view value, std::string_view from, std::string_view to) {
  // The hand-written body, lines 965-974.
  set_module_line(965);
  Reduced v(value), low(from), high(to);
  set_module_line(968);
  return v >= low && v <= high;
}

}  // namespace letters
