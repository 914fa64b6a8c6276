// Host build: the program file as the kernel names it.
#include <unistd.h>

#include "errors/errors.h"
#include "errors/module_path.h"

namespace errors {

std::string module_file_name() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// The folder as it is (the file system tells case apart) with the host's
// separator; a path without one means the current folder.
std::string default_log_path(std::string_view module_path) {
  size_t last = module_path.rfind('/');
  if (last == std::string_view::npos) return "ErrorLog.htm";
  return std::string(module_path.substr(0, last + 1)) + "ErrorLog.htm";
}

}  // namespace errors
