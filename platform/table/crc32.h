#pragma once
// CRC-32 (the polynomial of zip and PNG, reflected, 0xEDB88320) of a run of
// bytes: what the pack journal stores beside each part, to know at the next
// open that what it reads back is what was written.
#include <cstddef>
#include <cstdint>

namespace table {

// The CRC of n bytes at data; `crc` is the CRC of the bytes before them (0
// for none), so a run can be checked in pieces.
uint32_t crc32(const void* data, size_t n, uint32_t crc = 0);

}  // namespace table
