#pragma once
// The peak memory the benchmark's process has held, in kilobytes: the
// largest resident set on the host, the peak working set on Windows.
namespace bench {

long peak_memory_kb();

}  // namespace bench
