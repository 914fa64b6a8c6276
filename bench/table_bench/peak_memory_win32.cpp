/*
 * Asks Windows for the process's peak working set, cut down to whole kilobytes; 0 on failure.
 */
#include <windows.h>
#include <psapi.h>

#include "bench/table_bench/peak_memory.h"

namespace bench {

long peak_memory_kb() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace bench
