/*
 * Computes a CRC-32C over a run of bytes, with the processor's own instruction where it has one
 * and with lookup tables otherwise. Both ways work on the inverted register and give the same
 * result, so crc32c does the inverting once for both, on entry and on exit. The result of one run
 * can therefore be passed as crc for the next.
 */
#include "platform/table/crc32c.h"

#include <array>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <nmmintrin.h>
#define LR_CRC32C_SSE42 1
#endif

namespace table {

namespace {

// The Castagnoli polynomial, bit-reversed. The processor's instruction has the same one built in,
// so the two ways agree only with this value.
constexpr uint32_t kPolynomial = 0x82F63B78u;

// Eight tables, so that eight bytes are taken a step: table k holds the CRC
// of a byte followed by k zero bytes.
using Tables = std::array<std::array<uint32_t, 256>, 8>;

Tables make_tables() {
  Tables t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t c = b;
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ ((c & 1) ? kPolynomial : 0u);
    t[0][b] = c;
  }
  for (uint32_t b = 0; b < 256; ++b)
    for (size_t k = 1; k < 8; ++k) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
  return t;
}

uint32_t by_tables(const unsigned char* p, size_t n, uint32_t crc) {
  static const Tables t = make_tables();
  for (; n >= 8; n -= 8, p += 8) {
    // The bytes are joined lowest first whatever the machine's byte order. p[0] goes through t[7]
    // because seven more bytes follow it in this step.
    uint32_t lo = crc ^ (p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
          t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
  }
  for (; n > 0; --n, ++p) crc = (crc >> 8) ^ t[0][(crc ^ *p) & 0xFF];
  return crc;
}

#ifdef LR_CRC32C_SSE42
// On x86_64, 15 bytes go as one step of 8, one of 4 and three of 1. The words are copied out with
// memcpy because p may have any alignment.
__attribute__((target("sse4.2"))) uint32_t by_instruction(const unsigned char* p, size_t n, uint32_t crc) {
#ifdef __x86_64__
  uint64_t wide = crc;
  for (; n >= 8; n -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    wide = _mm_crc32_u64(wide, word);
  }
  crc = static_cast<uint32_t>(wide);
#endif
  for (; n >= 4; n -= 4, p += 4) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    crc = _mm_crc32_u32(crc, word);
  }
  for (; n > 0; --n, ++p) crc = _mm_crc32_u8(crc, *p);
  return crc;
}

bool has_instruction() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}
#endif

}  // namespace

uint32_t crc32c(const void* data, size_t n, uint32_t crc) {
  const auto* p = static_cast<const unsigned char*>(data);
#ifdef LR_CRC32C_SSE42
  if (has_instruction()) return ~by_instruction(p, n, ~crc);
#endif
  return ~by_tables(p, n, ~crc);
}

}  // namespace table
