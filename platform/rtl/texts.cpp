/*
 * Turns numbers into fixed-width text and back, cuts, searches and multiplies byte strings, and
 * tests or measures values. The functions keep no state between calls and return new strings
 * rather than views. Positions come in and go out 1-based, so the cutting and finding functions
 * shift by one around the 0-based standard calls. On reaching the text limit, replace_all and
 * repeat give nullopt, while blanks shortens its result.
 */
#include "platform/rtl/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/limits.h"
#include "platform/runtime/text.h"

namespace rtl {

std::optional<int32_t> whole_number(double n) {
  // the comparison is false for NaN
  if (!(n > -2147483649.0 && n < 2147483648.0)) return std::nullopt;
  // The open bounds admit fractions that still truncate into range: 2147483647.9 gives 2147483647.
  // Beyond them the cast would be undefined.
  return static_cast<int32_t>(n);
}

std::string number_to_text(double n, int width, int decimals) {
  bool whole = std::floor(n) == n;
  if (decimals < 0) decimals = width > 0 || whole ? 0 : 2;
  if (decimals > 15) decimals = 15;
  // The extra place holds the point: 2.5 with both defaults gets 2 decimals and width 13.
  if (width <= 0) width = 10 + (decimals > 0 ? decimals + 1 : 0);
  const std::string stars(static_cast<size_t>(width), '*');
  double scale = std::pow(10.0, decimals);
  // Rounding comes before printing because snprintf usually sends exact ties to even: 2.5 without
  // decimals would come out as 2, not 3.
  double rounded = std::round(n * scale) / scale;  // half away from zero
  if (!std::isfinite(rounded)) return stars;
  // the digits alone (a double has at most 309 before the point), then
  // padded to the width
  char buf[400];
  int len = std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  // The sign takes a place too, so -12 in width 2 gives "**". Past this test the padding length
  // below cannot wrap.
  if (len < 0 || static_cast<size_t>(len) >= sizeof buf || len > width) return stars;
  std::string digits(buf, static_cast<size_t>(len));
  // "-0" is no text a whole number should show
  if (rounded == 0 && digits[0] == '-') digits.erase(0, 1);
  return std::string(static_cast<size_t>(width) - digits.size(), ' ') + digits;
}

double text_to_number(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  size_t start = i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return 0;
  // Only the scanned part reaches strtod, which would otherwise accept exponents and hex: "1e5"
  // gives 1 and "0x10" gives 0. The copy supplies the terminating null a view lacks.
  return std::strtod(std::string(s.substr(start, i - start)).c_str(), nullptr);
}

std::string trim_start(std::string_view s) { return rt::trim_start(s); }
std::string trim_end(std::string_view s) { return rt::trim_end(s); }
std::string trim_both(std::string_view s) { return rt::trim(s); }

std::string substring(std::string_view s, long start, long count) {
  long size = static_cast<long>(s.size());
  // With size 5, start -2 becomes 4, the last two characters; -9 becomes -3 and is then raised to
  // 1.
  if (start < 0) start = size + start + 1;
  if (start < 1) start = 1;
  if (start > size) return {};
  long available = size - start + 1;
  if (count < 0 || count > available) count = available;
  return std::string(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

std::string left(std::string_view s, long count) {
  if (count <= 0) return {};
  return std::string(s.substr(0, static_cast<size_t>(count)));
}

std::string right(std::string_view s, long count) {
  if (count <= 0) return {};
  // Without the cap, a count above the size would make the subtraction below wrap.
  size_t n = std::min(static_cast<size_t>(count), s.size());
  return std::string(s.substr(s.size() - n));
}

size_t find_first(std::string_view needle, std::string_view s) {
  // The standard find reports an empty needle as found at 0, which would come out as position 1.
  if (needle.empty()) return 0;
  size_t p = s.find(needle);
  return p == std::string_view::npos ? 0 : p + 1;
}

size_t find_last(std::string_view needle, std::string_view s) {
  if (needle.empty()) return 0;
  size_t p = s.rfind(needle);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::optional<std::string> replace_all(std::string_view s, std::string_view find, std::string_view with, long first,
                                       long count) {
  // An empty find would match at pos without ever moving it forward.
  if (find.empty()) return std::string(s);
  std::string out;
  long seen = 0, replaced = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = s.find(find, pos);
    if (hit == std::string_view::npos) break;
    ++seen;
    // Matches before `first` are copied but still counted: "aaaa" with find "aa", with "b" and
    // first 2 gives "aab".
    if (seen >= first && (count < 0 || replaced < count)) {
      out.append(s.substr(pos, hit - pos)).append(with);
      ++replaced;
    } else {
      out.append(s.substr(pos, hit - pos + find.size()));
    }
    if (out.size() > rt::kTextLimit) return std::nullopt;
    // Resuming behind the match keeps matches from overlapping and never searches the inserted
    // text.
    pos = hit + find.size();
  }
  out.append(s.substr(pos));
  if (out.size() > rt::kTextLimit) return std::nullopt;
  return out;
}

std::optional<std::string> repeat(std::string_view s, long times) {
  std::string out;
  if (times <= 0 || s.empty()) return out;
  // Dividing avoids a product that could overflow: a 3-byte text may be repeated at most 349525
  // times.
  if (static_cast<unsigned long>(times) > rt::kTextLimit / s.size()) return std::nullopt;
  out.reserve(s.size() * static_cast<size_t>(times));
  for (long i = 0; i < times; ++i) out.append(s);
  return out;
}

std::string blanks(long count) {
  return count > 0 ? std::string(std::min(static_cast<size_t>(count), rt::kTextLimit), ' ') : std::string();
}

bool is_empty(const rt::Value& v) {
  switch (v.type()) {
    case rt::Type::Empty: return true;
    case rt::Type::Number: return v.number() == 0;
    case rt::Type::Logical: return !v.logical();
    case rt::Type::Date: return v.date().empty();
    case rt::Type::Array: return v.items().empty();
    case rt::Type::Text: return v.text().find_first_not_of(" \t\r\n") == std::string::npos;
    default: return false;
  }
}

size_t length(const rt::Value& v) {
  if (v.is_text()) return v.text().size();
  if (v.is_array()) return v.items().size();
  return 0;
}

}  // namespace rtl
