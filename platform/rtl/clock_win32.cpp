/*
 * Takes local time from GetLocalTime and steady seconds from the performance counter, dividing its
 * ticks by their rate.
 */
#include <windows.h>

#include "platform/rtl/clock.h"

namespace rtl {

LocalTime local_now() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  LocalTime t;
  t.year = st.wYear;
  t.month = st.wMonth;
  t.day = st.wDay;
  t.hour = st.wHour;
  t.minute = st.wMinute;
  t.second = st.wSecond;
  t.millisecond = st.wMilliseconds;
  return t;
}

double monotonic_seconds() {
  // The rate is fixed while the system runs, so one query serves all calls.
  static const double frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

}  // namespace rtl
