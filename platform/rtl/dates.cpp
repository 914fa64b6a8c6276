/*
 * Converts dates between day numbers, calendar fields and text, and reads the current date and
 * time through the clock functions. Text conversion follows one format shared by the whole
 * process, which set_date_format and set_century change for all later calls. Parsed fields end in
 * date_from_ymd, which turns an impossible date into the empty one, so the parsers check only for
 * digits and length.
 */
#include "platform/rtl/dates.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/rtl/clock.h"

namespace rtl {

namespace {

struct DateSettings {
  std::string format = "mm/dd/yy";
  bool century = false;
};

DateSettings& settings() {
  static DateSettings s;
  return s;
}

char lower_letter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

// The run of y's in the format: position and length (length 0 when none).
std::pair<size_t, size_t> year_run(const std::string& f) {
  size_t start = 0;
  while (start < f.size() && lower_letter(f[start]) != 'y') ++start;
  size_t end = start;
  while (end < f.size() && lower_letter(f[end]) == 'y') ++end;
  return {start, end - start};
}

}  // namespace

// Counts years from March, so that the leap day falls at the end, and yields the Julian day
// number. For 1 January 2000, a is 1, yy 6799 and mm 10, which gives 2451545. The month is tested
// before days_in_month uses it as an index.
rt::Date date_from_ymd(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return rt::Date{};
  int a = (14 - m) / 12;
  int yy = y + 4800 - a;
  int mm = m + 12 * a - 3;
  return rt::Date{d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045};
}

std::optional<rt::Date> add_days(rt::Date d, double days) {
  // in doubles, so that no sum overflows; the comparison is false for NaN
  double day = static_cast<double>(d.day) + std::trunc(days);
  // The range is tested before the cast, as a double outside int32_t has no defined conversion.
  if (!(day >= kFirstDay && day <= kLastDay)) return std::nullopt;
  return rt::Date{static_cast<int32_t>(day)};
}

// Undoes date_from_ymd by peeling off centuries (b), years (d) and months from March (m). Day
// 2451545 gives b 67, d 99 and m 10; m / 10 is then 1, which moves the month to January and the
// year on to 2000.
Ymd ymd_of(rt::Date date) {
  if (date.empty()) return {};
  int a = date.day + 32044;
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int d = (4 * c + 3) / 1461;
  int e = c - 1461 * d / 4;
  int m = (5 * e + 2) / 153;
  Ymd r;
  r.day = e - (153 * m + 2) / 5 + 1;
  r.month = m + 3 - 12 * (m / 10);
  r.year = 100 * b + d - 4800 + m / 10;
  return r;
}

rt::Date today() {
  LocalTime t = local_now();
  return date_from_ymd(t.year, t.month, t.day);
}

std::string time_of_day() {
  LocalTime t = local_now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

double seconds_since_midnight() {
  LocalTime t = local_now();
  // The integer division cuts to whole hundredths first: 987 ms adds 0.98.
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + (t.millisecond / 10) / 100.0;
}

double elapsed_seconds() { return monotonic_seconds(); }

void set_date_format(std::string_view format) {
  settings().format = std::string(format);
  // The century setting follows the format: "dd/mm/yyyy" turns it on, "mm/dd/yy" off.
  settings().century = year_run(settings().format).second >= 4;
}

const std::string& date_format() { return settings().format; }

void set_century(bool on) {
  DateSettings& s = settings();
  s.century = on;
  auto [start, length] = year_run(s.format);
  // Only a run of two or four y's is changed, so setting the same state twice does not lengthen or
  // shorten the format again.
  if (on && length == 2) s.format.insert(start, "yy");
  if (!on && length == 4) s.format.erase(start, 2);
}

bool century() { return settings().century; }

std::string date_to_text(rt::Date d) {
  const std::string& f = settings().format;
  Ymd v = ymd_of(d);
  std::string out;
  out.reserve(f.size());
  for (size_t i = 0; i < f.size();) {
    char k = lower_letter(f[i]);
    if (k != 'y' && k != 'm' && k != 'd') {
      out += f[i++];
      continue;
    }
    size_t run = 0;
    while (i + run < f.size() && lower_letter(f[i + run]) == k) ++run;
    int value = k == 'y' ? v.year : k == 'm' ? v.month : v.day;
    // the last run digits of the value, zero-padded
    std::string digits(run, '0');
    // Filled from the right, so a short run keeps the low digits: 2024 gives "24" for yy and
    // "2024" for yyyy.
    for (size_t p = run; p-- > 0; value /= 10) digits[p] = static_cast<char>('0' + value % 10);
    // An empty date leaves blanks of the same width, with the separators kept.
    out += d.empty() ? std::string(run, ' ') : digits;
    i += run;
  }
  return out;
}

// The digit groups of the text are taken as the format's year, month and day
// in the order the format names them.
rt::Date text_to_date(std::string_view s) {
  const std::string& f = settings().format;
  std::string order;
  for (char c : f) {
    char k = lower_letter(c);
    if ((k == 'y' || k == 'm' || k == 'd') && order.find(k) == std::string::npos) order += k;
  }
  int y = 0, m = 0, d = 0;
  size_t i = 0;
  for (char field : order) {
    while (i < s.size() && !std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // Too few digit groups for the format make the whole date empty.
    if (i >= s.size()) return rt::Date{};
    int value = 0;
    size_t digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < 4; ++i, ++digits)
      value = value * 10 + (s[i] - '0');
    // One or two digits mean the 1900s: under "mm/dd/yy", "05/03/24" is 3 May 1924. Longer years
    // are taken as written.
    if (field == 'y') y = digits <= 2 ? 1900 + value : value;
    else if (field == 'm') m = value;
    else d = value;
  }
  return date_from_ymd(y, m, d);
}

std::string date_to_yyyymmdd(rt::Date d) {
  if (d.empty()) return std::string(8, ' ');
  Ymd v = ymd_of(d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", v.year, v.month, v.day);
  return buf;
}

// Reads the first eight characters and ignores the rest. The eight blanks date_to_yyyymmdd writes
// for an empty date fail the digit test and so come back as an empty date.
rt::Date yyyymmdd_to_date(std::string_view s) {
  if (s.size() < 8) return rt::Date{};
  int parts[3] = {0, 0, 0};
  const size_t widths[3] = {4, 2, 2};
  size_t pos = 0;
  for (int k = 0; k < 3; ++k) {
    for (size_t n = 0; n < widths[k]; ++n, ++pos) {
      if (!std::isdigit(static_cast<unsigned char>(s[pos]))) return rt::Date{};
      parts[k] = parts[k] * 10 + (s[pos] - '0');
    }
  }
  return date_from_ymd(parts[0], parts[1], parts[2]);
}

}  // namespace rtl
