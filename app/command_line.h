#pragma once
// The process's command line as the register's start-up splits it.
#include <string>
#include <string_view>
#include <vector>

namespace app {

inline constexpr size_t kMaxArguments = 127;

// Splits at blanks: a part in double quotes keeps its blanks, the quotes are
// dropped and the closing quote ends the argument. The first part is the
// program's own path; at most 127 arguments follow it, further ones are
// dropped.
std::vector<std::string> split_command_line(std::string_view line);

// The arguments MAIN receives: those after the program's path that do not
// begin with "//" (switches of the run-time platform), in order.
std::vector<std::string> main_arguments(const std::vector<std::string>& split);

}  // namespace app
