/*
 * Gives the table tests a throwaway folder, whole-file byte access, fixture paths and signals
 * between processes in the form of files. A TempDir owns its folder until it is destroyed, so
 * tables inside should be closed before that. One process creates a file with touch, and another
 * polls for it with wait_for_file until its time is up.
 */
#include "tests/table/test_support.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace table_test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    m_path = base / ("lr_table_" + std::to_string(rd()) + std::to_string(rd()));
    // create_directory returns false when the folder already exists, and the loop then draws a new
    // name, so no two objects share a folder.
    if (std::filesystem::create_directory(m_path)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // With an error code remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(m_path, ec);
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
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

bool wait_for_file(const std::string& path, int seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void touch(const std::string& path) { write_bytes(path, "x"); }

}  // namespace table_test
