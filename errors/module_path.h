#pragma once
// The running program file's full path as the system reports it, one
// implementation per OS (module_path_win32.cpp, module_path_host.cpp).
#include <string>

namespace errors {

std::string module_file_name();

}  // namespace errors
