// Windows build: the running module's file name in the process's code page.
#include <windows.h>

#include "errors/module_path.h"
#include "platform/runtime/text.h"

namespace errors {

std::string module_file_name() {
  wchar_t buf[MAX_PATH + 1];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::u16string w(buf, buf + n);
  return rt::utf16_to_cp1256(w);
}

}  // namespace errors
