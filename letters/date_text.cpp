#include "letters/date_text.h"

#include "platform/rtl/dates.h"
#include "platform/runtime/text.h"

namespace letters {

std::string date_text(rt::Date d) { return rtl::date_to_text(d); }

namespace {
// The number of n digits at pos, or -1 when any of them is no digit.
int digits(std::string_view text, size_t pos, size_t n) {
  int value = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}
}  // namespace

rt::Date date_of_text(std::string_view stored) {
  // read by its own layout, whatever the date format of the moment; a field
  // wider than the text comes padded with blanks
  const std::string trimmed = rt::trim(stored);
  const std::string_view text = trimmed;
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return rt::Date{};
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  if (year < 0 || month < 0 || day < 0) return rt::Date{};
  return rtl::date_from_ymd(year, month, day);
}

}  // namespace letters
