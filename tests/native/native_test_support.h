#pragma once
// What the native tests share: the test library beside the test program (and
// copies of it in a test's folder) and a look at what its exports last
// received.
#include <windows.h>

#include <cstdint>
#include <string>

#include "native/call_bridge.h"
#include "platform/runtime/procedures.h"
#include "tests/support/temp_dir.h"

namespace native_test {

inline constexpr const char* kTestLib = "lr_native_testlib.dll";

// The folder of the test program, with a trailing backslash.
inline std::string program_folder() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

inline rt::Value calldll32(rt::ValueList values) {
  rt::Args args(std::move(values));
  return native::CALLDLL32(args);
}

// An export of the test library (mapped by then), called directly.
template <typename Fn>
Fn testlib_export(const char* library, const char* name) {
  HMODULE h = GetModuleHandleA(library);
  return h ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(h, name))) : nullptr;
}

inline int32_t last_count(const char* library = kTestLib) {
  auto fn = testlib_export<int32_t (*)()>(library, "LastCount");
  return fn ? fn() : -999;
}

inline uint32_t last_arg(int32_t i, const char* library = kTestLib) {
  auto fn = testlib_export<uint32_t (*)(int32_t)>(library, "LastArg");
  return fn ? fn(i) : 0xBADBADu;
}

inline void reset_record(const char* library = kTestLib) {
  auto fn = testlib_export<void (*)()>(library, "ResetRecord");
  if (fn) fn();
}

// The test library's result for these arguments (it depends on their order).
inline uint32_t expected_result(const uint32_t* args, int32_t n) {
  uint32_t r = 1000u * static_cast<uint32_t>(n);
  for (int32_t i = 0; i < n; ++i) r = r * 31u + args[i];
  return r;
}

// A copy of the test library under another name in the folder; its full path.
inline std::string copy_of_testlib(const test_support::TempDir& folder, const std::string& name) {
  std::string target = folder.file(name);
  CopyFileA((program_folder() + kTestLib).c_str(), target.c_str(), FALSE);
  return target;
}

}  // namespace native_test
