#pragma once
// How the system holds a file in its cache. A file written a record at a
// time is cached in small pieces; one read from disk (a register after a
// restart, as its users have it) in large ones, which a mapped scan of the
// file enters into memory far faster on Linux. The benchmark measures the
// register as it is read, and also as it was just written.
#include <string>

namespace bench {

// Writes the file's cached changes to disk, lets go of its cached pages and
// reads it back in whole: cached as a file read from disk. False when the
// file cannot be read; where the system cannot drop a file's pages, the
// file is only read.
bool cache_as_read(const std::string& path);

}  // namespace bench
