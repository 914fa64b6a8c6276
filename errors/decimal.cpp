/*
 * Whole numbers below 1e18 print as integers, 3.0 as "3"; others take the shortest text that reads
 * back unchanged.
 */
#include "errors/decimal.h"

#include <charconv>
#include <cmath>

namespace errors {

std::string decimal(double n) {
  if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e18)
    return std::to_string(static_cast<long long>(n));
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace errors
