#pragma once
// CRC-32C (the Castagnoli polynomial, reflected, 0x82F63B78) of a run of
// bytes: what the journals store beside each part, to know at the next open
// that what they read back is what was written. A pack checks every record
// it moves, so the processor's own CRC instruction is used where it has one.
#include <cstddef>
#include <cstdint>

namespace table {

// The CRC of n bytes at data; `crc` is the CRC of the bytes before them (0
// for none), so a run can be checked in pieces.
uint32_t crc32c(const void* data, size_t n, uint32_t crc = 0);

}  // namespace table
