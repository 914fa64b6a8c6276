/*
 * Makes a randomly named temporary folder the current directory, optionally with an empty register
 * table in it, and undoes both at the end. The read and write helpers go through the folder's full
 * path, so they work even if a test changes directory.
 */
#include "tests/letters/register_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "tools/mkdbf/table_fixtures.h"

namespace letters_test {

namespace fs = std::filesystem;

RegisterFolder::RegisterFolder(bool with_table) : m_previous(fs::current_path()) {
  std::random_device seed;
  m_path = fs::temp_directory_path() / ("letters-test-" + std::to_string(seed()));
  fs::create_directories(m_path);
  fs::current_path(m_path);
  std::string fault;
  if (with_table && !table_fixtures::create_register(".", &fault))
    throw std::runtime_error("cannot make the register table: " + fault);
}

RegisterFolder::~RegisterFolder() {
  // Every step reports into ec instead of throwing, as a destructor must not throw.
  std::error_code ec;
  fs::current_path(m_previous, ec);
  // A test may have taken rights from the folder; without them its contents could not be removed.
  fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(m_path, ec);
}

std::string RegisterFolder::read(const std::string& name) const {
  // Binary mode keeps line ends and every other byte as stored.
  std::ifstream in(m_path / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RegisterFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace letters_test
