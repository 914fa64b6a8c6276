#include "tests/support/temp_dir.h"

#include <random>
#include <system_error>

namespace test_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  const fs::path base = fs::temp_directory_path();
  do m_path = base / ("lr_test_" + std::to_string(rd()) + std::to_string(rd()));
  while (!fs::create_directory(m_path));
}

// Whatever can be removed is: a test may have left the folder read-only, or
// (Windows) a file still open or a library still loaded in it.
TempDir::~TempDir() {
  std::error_code ec, ignored;
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator it(m_path, ec), end; !ec && it != end; it.increment(ec))
    fs::remove_all(it->path(), ignored);
  fs::remove(m_path, ignored);
}

CurrentDir::CurrentDir(const fs::path& folder) : m_previous(fs::current_path()) { fs::current_path(folder); }

CurrentDir::~CurrentDir() {
  std::error_code ec;
  fs::current_path(m_previous, ec);
}

}  // namespace test_support
