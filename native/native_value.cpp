#include "native/native_value.h"

#include <cmath>

namespace native {

uint32_t to_native(const rt::Value& v) {
  switch (v.type()) {
    case rt::Type::Number: {
      double whole = std::trunc(v.number());
      if (!std::isfinite(whole)) return 0;
      // fmod is exact on doubles: the low 32 bits of any whole number
      double low = std::fmod(whole, 4294967296.0);
      if (low < 0) low += 4294967296.0;
      return static_cast<uint32_t>(low);
    }
    case rt::Type::Date:
      return static_cast<uint32_t>(v.date().day);
    case rt::Type::Logical:
      return v.logical() ? 1u : 0u;
    default:
      return 0;
  }
}

const char* native_text(const rt::Value& v) { return v.is_text() ? v.text().c_str() : nullptr; }

}  // namespace native
