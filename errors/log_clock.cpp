#include "errors/log_clock.h"

#include <cstdio>
#include <ctime>

namespace errors {

namespace {
std::tm now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return tm;
}
}  // namespace

// The run-time's default date format: month/day/year, two-digit year.
std::string log_date_text() {
  std::tm tm = now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
  return buf;
}

std::string log_time_text() {
  std::tm tm = now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace errors
