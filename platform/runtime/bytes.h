#pragma once
// Short byte comparisons done in place. A filter compares a few bytes of
// every record with its constants (a number's prefix, a name, a word); a
// call of memcmp costs more than such a comparison.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rt {

namespace detail {
template <typename Word>
inline bool same_word(const char* a, const char* b) {
  Word x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x == y;
}
}  // namespace detail

// a[0..n) == b[0..n): up to 16 bytes as two words that may overlap.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, size_t n) {
  if (n >= 8 && n <= 16) return detail::same_word<uint64_t>(a, b) && detail::same_word<uint64_t>(a + n - 8, b + n - 8);
  if (n >= 4 && n < 8) return detail::same_word<uint32_t>(a, b) && detail::same_word<uint32_t>(a + n - 4, b + n - 4);
  if (n < 4) {
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  return std::memcmp(a, b, n) == 0;
}

}  // namespace rt
