// Host build: the program file as the kernel names it.
#include <unistd.h>

#include "errors/module_path.h"

namespace errors {

std::string module_file_name() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace errors
