/*
 * Reads the process's peak resident size from the kernel's status text, giving 0 if no line
 * matches.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/table_bench/peak_memory.h"

namespace bench {

long peak_memory_kb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace bench
