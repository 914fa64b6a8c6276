#pragma once
// The system clock, one implementation per OS (clock_posix.cpp,
// clock_win32.cpp).
#include <cstdint>

namespace rtl {

struct LocalTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The wall clock in local time.
LocalTime local_now();

// Seconds on a clock that only moves forward and ignores midnight and
// changes of the wall clock; its origin is arbitrary.
double monotonic_seconds();

}  // namespace rtl
