#include "native/call_bridge.h"

#include <cstdint>

#include "native/export_call.h"
#include "native/native_value.h"
#include "platform/runtime/errors.h"

namespace native {

namespace {
constexpr size_t kMostParameters = 10;  // function, library and eight arguments
constexpr size_t kDynacallParameters = 11;
}  // namespace

rt::Value CALLDLL32(rt::Args& args) {
  // More than ten parameters: nothing called; fewer than two: a bound error.
  const size_t n = args.count();
  if (n > kMostParameters) return rt::Value(0);
  if (n < 2) {
    rt::ErrorObject e = rt::make_error(rt::kErrBound, "Bound error", "CALLDLL32");
    e.args = args.values();
    return rt::raise(std::move(e));
  }
  // Texts as the address of the caller's own characters: they stay alive
  //    in args until the call returns.
  rt::ValueList values(kDynacallParameters);
  values[0] = args[1];
  values[1] = args[2];
  values[2] = rt::Value(static_cast<int>(n) - 2);
  for (size_t i = 3; i <= n; ++i) values[i] = args[i].is_text() ? rt::Value(STRPTR(args[i])) : args[i];
  // DYNACALL with the count of the values after the library.
  rt::Args dyn(std::move(values));
  return DYNACALL(dyn);
}

rt::Value DYNACALL(rt::Args& args) {
  // A library that is not a text is no text: the program's own module.
  const char* function = native_text(args[1]);
  const char* library = native_text(args[2]);
  int32_t count = to_native_int(args[3]);
  NativeArgs x{};
  for (size_t i = 0; i < x.size(); ++i) x[i] = to_native(args[4 + i]);
  // The export called with the eight values; its result as a number.
  return rt::Value(CallExportByName(function, library, count, x));
}

int32_t STRPTR(const rt::Value& v) {
  if (!v.is_text()) return 0;
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(v.text().c_str()));
}

std::string PTRTEXT(const rt::Value& address) {
  uint32_t bits = to_native(address);
  if (bits == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(static_cast<uintptr_t>(bits)));
}

}  // namespace native
