#pragma once
// The run-time's size limits. A procedure asked for a text or an array
// larger than these raises the argument error instead of allocating it.
#include <cstddef>

namespace rt {

// The longest text the run-time makes: 1 MiB (1,048,576 bytes). No width,
// count or length beyond it is taken, and joining texts stops there.
inline constexpr size_t kTextLimit = size_t{1} << 20;

// The most elements an array gets from a count (ASIZE): 65,536.
inline constexpr size_t kArrayLimit = size_t{1} << 16;

}  // namespace rt
