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

// No trimming can touch a part whose ends are neither blanks nor line ends.
bool plain(char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }
bool digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The ends of the three parts: digits in the register's own dates, tested
// first for they are cheaper to tell.
bool plain_ends(std::string_view d) {
  if (digit(d[0]) && digit(d[3]) && digit(d[5]) && digit(d[6]) && digit(d[8]) && digit(d[9])) return true;
  return plain(d[0]) && plain(d[3]) && plain(d[5]) && plain(d[6]) && plain(d[8]) && plain(d[9]);
}

void add_byte(ReducedDate& r, char c) {
  r.bytes |= uint64_t{static_cast<unsigned char>(c)} << (56 - 8 * r.size);
  ++r.size;
}

void add(ReducedDate& r, std::string_view s) {
  for (char c : s) add_byte(r, c);
}

auto order(const ReducedDate& a, const ReducedDate& b) {
  if (a.bytes != b.bytes) return a.bytes <=> b.bytes;
  return a.size <=> b.size;
}

}  // namespace

// Nothing is copied, for this runs for every record a search examines.
ReducedDate::ReducedDate(std::string_view date) {
  // the register's own dates: eight digits where the parts stand
  if (date.size() >= 10 && plain_ends(date)) {
    auto at = [&date](size_t i, int shift) { return uint64_t{static_cast<unsigned char>(date[i])} << shift; };
    bytes = at(0, 56) | at(1, 48) | at(2, 40) | at(3, 32) | at(5, 24) | at(6, 16) | at(8, 8) | at(9, 0);
    size = 8;
    return;
  }
  add(*this, trimmed_view(part(date, 1, 4)));
  add(*this, trimmed_view(part(date, 6, 2)));
  add(*this, trimmed_view(part(date, 9, 2)));
}

bool DateBounds::hold(std::string_view value) const {
  ReducedDate v(value);
  return order(v, m_low) >= 0 && order(v, m_high) <= 0;
}

bool check_date_in(std::string_view value, std::string_view from, std::string_view to) {
  return DateBounds(from, to).hold(value);
}

}  // namespace letters
