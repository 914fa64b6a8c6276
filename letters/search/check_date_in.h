#pragma once
// CHECKDATEIN: an inclusive range test on date texts "yyyy/mm/dd". Each text
// is reduced to its year, month and day digits (each part trimmed) and the
// reduced texts are compared character by character, which for the
// register's dates is calendar order. A blank date reduces to "" and lies
// below every bound.
#include <cstdint>
#include <string_view>

namespace letters {

bool check_date_in(std::string_view value, std::string_view from, std::string_view to);

// A date text reduced once: its year, month and day digits joined (at most 8
// characters), held as a number that orders as the text does (its bytes from
// the left, padded with zero bytes, then its length).
struct ReducedDate {
  uint64_t bytes = 0;
  unsigned size = 0;
  explicit ReducedDate(std::string_view date);
};

// The two bounds reduced once, for a search that tests many dates.
class DateBounds {
 public:
  DateBounds(std::string_view from, std::string_view to) : m_low(from), m_high(to) {}
  bool hold(std::string_view value) const;

 private:
  ReducedDate m_low, m_high;
};

}  // namespace letters
