#include <fstream>
#include <vector>

#include "bench/table_bench/file_cache.h"

namespace bench {

// Under Wine the host's cache holds the file; Windows gives a program no
// way to drop one file's pages. The file is read through once.
bool cache_as_read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> buffer(1 << 20);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
  }
  return in.eof();
}

}  // namespace bench
