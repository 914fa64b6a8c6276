#pragma once
// How the run-time hands a value to native code as one 32-bit argument.
#include <cstdint>

#include "platform/runtime/value.h"

namespace native {

// A number cut toward zero, then its low 32 bits (so -1 and 4294967295 give
// the same bits); a date its Julian day number (0 when empty); a logical 1 or
// 0; the empty value and every other kind 0.
uint32_t to_native(const rt::Value& v);
inline int32_t to_native_int(const rt::Value& v) { return static_cast<int32_t>(to_native(v)); }

// A text's zero-terminated characters; null when the value is not a text.
const char* native_text(const rt::Value& v);

// A 32-bit native result as the system's signed number.
inline rt::Value from_native(uint32_t bits) { return rt::Value(static_cast<int32_t>(bits)); }

}  // namespace native
