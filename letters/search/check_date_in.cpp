#include "letters/search/check_date_in.h"

#include <compare>
#include <cstdint>

#include "letters/search/trimmed_view.h"

namespace letters {

namespace {

// Characters first..first+count-1 (from 1) of s, as far as s reaches.
std::string_view part(std::string_view s, size_t first, size_t count) {
  if (first > s.size()) return {};
  size_t n = s.size() - (first - 1);
  return {s.data() + first - 1, n < count ? n : count};
}

// Year, month and day digits joined (at most 8 characters), held as a
// number that orders as the text does: its bytes from the left, padded with
// zero bytes, then its length. Nothing is copied, for this runs three times
// per date term of every record the filter examines.
struct Reduced {
  uint64_t bytes = 0;
  unsigned size = 0;

  explicit Reduced(std::string_view date) {
    // the register's own dates: eight digits where the parts stand
    if (date.size() >= 10 && plain(date[0]) && plain(date[3]) && plain(date[5]) && plain(date[6]) &&
        plain(date[8]) && plain(date[9])) {
      auto at = [&date](size_t i, int shift) { return uint64_t{static_cast<unsigned char>(date[i])} << shift; };
      bytes = at(0, 56) | at(1, 48) | at(2, 40) | at(3, 32) | at(5, 24) | at(6, 16) | at(8, 8) | at(9, 0);
      size = 8;
      return;
    }
    add(trimmed_view(part(date, 1, 4)));
    add(trimmed_view(part(date, 6, 2)));
    add(trimmed_view(part(date, 9, 2)));
  }
  // No trimming can touch a part whose ends are neither blanks nor line ends.
  static bool plain(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
  void add_byte(char c) {
    bytes |= uint64_t{static_cast<unsigned char>(c)} << (56 - 8 * size);
    ++size;
  }
  void add(std::string_view s) {
    for (char c : s) add_byte(c);
  }
  friend auto operator<=>(const Reduced& a, const Reduced& b) {
    if (a.bytes != b.bytes) return a.bytes <=> b.bytes;
    return a.size <=> b.size;
  }
};

}  // namespace

bool check_date_in(std::string_view value, std::string_view from, std::string_view to) {
  Reduced v(value), low(from), high(to);
  return v >= low && v <= high;
}

}  // namespace letters
