/*
 * Converts calendar days to day numbers and back in integer arithmetic, and finds today from the
 * local clock.
 */
#include "platform/kit/kit_dates.h"

#include <ctime>

namespace kit {

// Gregorian calendar <-> Julian day number (Fliegel and Van Flandern).
rt::Date date_of(CalendarDay d) {
  // January and February count as months 10 and 11 of the year before: 1 January 2000 gives a = 1,
  // y = 6799, m = 10 and day 2451545.
  int a = (14 - d.month) / 12;
  int y = d.year + 4800 - a;
  int m = d.month + 12 * a - 3;
  return rt::Date{d.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045};
}

CalendarDay calendar_of(rt::Date date) {
  int a = date.day + 32044;
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int d = (4 * c + 3) / 1461;
  int e = c - 1461 * d / 4;
  int m = (5 * e + 2) / 153;
  CalendarDay out;
  out.day = e - (153 * m + 2) / 5 + 1;
  out.month = m + 3 - 12 * (m / 10);
  out.year = 100 * b + d - 4800 + m / 10;
  return out;
}

rt::Date today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return date_of({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace kit
