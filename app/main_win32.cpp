// The process entry of letters.exe (a Windows GUI program).
#include <windows.h>

#include "app/command_line.h"
#include "app/startup.h"
#include "platform/runtime/text.h"

int main() {
  // the command line as the system hands it, in the register's code page
  const wchar_t* line = GetCommandLineW();
  const std::u16string wide(reinterpret_cast<const char16_t*>(line));
  app::start(app::split_command_line(rt::utf16_to_cp1256(wide)));
  return 0;
}
