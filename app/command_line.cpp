#include "app/command_line.h"

namespace app {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
  std::vector<std::string> parts;
  size_t i = 0;
  // the path and at most kMaxArguments after it
  while (parts.size() < kMaxArguments + 1) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string part;
    while (i < line.size() && !is_blank(line[i])) {
      if (line[i] != '"') {
        part += line[i++];
        continue;
      }
      // a quoted group keeps its blanks; its closing quote ends the argument
      const size_t close = line.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? line.size() : close;
      part.append(line.substr(i + 1, end - i - 1));
      i = close == std::string_view::npos ? line.size() : close + 1;
      break;
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

std::vector<std::string> main_arguments(const std::vector<std::string>& split) {
  std::vector<std::string> args;
  for (size_t n = 1; n < split.size(); ++n)
    if (split[n].rfind("//", 0) != 0) args.push_back(split[n]);
  return args;
}

}  // namespace app
