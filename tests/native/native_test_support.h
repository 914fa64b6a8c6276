#pragma once
// What the native tests share: the test library beside the test program and
// a look at what its exports last received.
#include <windows.h>

#include <cstdint>
#include <string>

#include "native/call_bridge.h"
#include "platform/runtime/procedures.h"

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

// A temporary folder, removed with the files it holds.
class TempFolder {
 public:
  TempFolder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    m_path = std::string(base) + "lr_native_" + std::to_string(GetCurrentProcessId()) + "_" +
             std::to_string(s_counter++) + "\\";
    CreateDirectoryA(m_path.c_str(), nullptr);
  }
  ~TempFolder() {
    WIN32_FIND_DATAA fd;
    HANDLE find = FindFirstFileA((m_path + "*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
      do DeleteFileA((m_path + fd.cFileName).c_str());
      while (FindNextFileA(find, &fd));
      FindClose(find);
    }
    RemoveDirectoryA(m_path.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return m_path; }
  // A copy of the test library under another name; its full path.
  std::string copy_of_testlib(const std::string& name) const {
    std::string target = m_path + name;
    CopyFileA((program_folder() + kTestLib).c_str(), target.c_str(), FALSE);
    return target;
  }

 private:
  std::string m_path;
  static inline int s_counter = 0;
};

}  // namespace native_test
