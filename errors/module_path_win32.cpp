// Windows build: the running module's file name in the process's code page.
#include <windows.h>

#include "errors/errors.h"
#include "errors/module_path.h"
#include "platform/runtime/text.h"

namespace errors {

namespace {
constexpr size_t kModulePathMax = 249;
}  // namespace

std::string module_file_name() {
  wchar_t buf[MAX_PATH + 1];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::u16string w(buf, buf + n);
  return rt::utf16_to_cp1256(w);
}

// The folder as the system reports it, upper-cased, up to its last
// backslash; a path without one lends its first two characters.
std::string default_log_path(std::string_view module_path) {
  module_path = module_path.substr(0, kModulePathMax);
  size_t last = module_path.rfind('\\');
  std::string_view folder =
      last == std::string_view::npos ? module_path.substr(0, 2) : module_path.substr(0, last);
  return rt::upper(folder) + "\\ErrorLog.htm";
}

}  // namespace errors
