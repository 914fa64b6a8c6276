/*
 * Reads and writes whole files as raw bytes for the table tests, finds their fixtures and makes
 * marker files. Binary mode keeps line ends unchanged on Windows.
 */
#include "tests/platform/table/test_support.h"

#include <fstream>
#include <sstream>

namespace table_test {

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string.
  s << in.rdbuf();
  return s.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string fixture_path(const std::string& name) {
  std::string p = std::string(LR_TABLE_FIXTURES) + "/" + name;
#ifdef _WIN32
  if (!p.empty() && p[0] == '/') {
    for (char& c : p)
      if (c == '/') c = '\\';
    p = "Z:" + p;
  }
#endif
  return p;
}

void touch(const std::string& path) { write_bytes(path, "x"); }

}  // namespace table_test
