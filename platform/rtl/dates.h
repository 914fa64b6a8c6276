#pragma once
// Dates and times of the run-time.
//
// A date is its Julian day number (rt::Date); day 0 is the empty date. Dates
// become texts in the current date format: a pattern in which runs of y, m
// and d stand for the year, month and day digits and every other character
// stays ("mm/dd/yy" before any setting). The four-digit-year switch widens
// the format's two-digit year to four digits (and narrows it back).
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rtl {

struct Ymd {
  int year = 0, month = 0, day = 0;
};

// The empty date when y/m/d is no date of the calendar (years 1 to 9999).
rt::Date date_from_ymd(int year, int month, int day);
// {0, 0, 0} for the empty date.
Ymd ymd_of(rt::Date d);
// The Julian day number native code receives (0 for the empty date).
inline int32_t julian_day(rt::Date d) { return d.day; }

// The calendar's first and last day: 1 January of year 1, 31 December 9999.
inline constexpr int32_t kFirstDay = 1721426;
inline constexpr int32_t kLastDay = 5373484;

// d plus a number of days (fractions cut toward zero); none when the result
// falls outside the calendar (the days NaN or an infinity included).
std::optional<rt::Date> add_days(rt::Date d, double days);

rt::Date today();
// The time of day as "hh:mm:ss".
std::string time_of_day();
// Seconds since midnight, with hundredths.
double seconds_since_midnight();
// Seconds elapsed since an arbitrary origin; passing midnight does not
// lengthen a measured interval.
double elapsed_seconds();

// The date format setting. A format with four y's also switches four-digit
// years on, one with fewer switches them off.
void set_date_format(std::string_view format);
const std::string& date_format();
void set_century(bool on);
bool century();

// Date <-> text in the current format. An empty date gives the format's
// layout with blanks for the digits; a text that is no date gives the empty
// date. Two-digit years read as 19yy.
std::string date_to_text(rt::Date d);
rt::Date text_to_date(std::string_view s);

// "yyyymmdd" (8 blanks for the empty date) and back.
std::string date_to_yyyymmdd(rt::Date d);
rt::Date yyyymmdd_to_date(std::string_view s);

}  // namespace rtl
