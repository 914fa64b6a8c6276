/*
 * Gives a test its own current directory, optionally with a letters table, and reads and writes
 * its files byte for byte.
 */
#include "tests/letters/register_folder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace letters_test {

RegisterFolder::RegisterFolder(bool with_table) {
  std::string fault;
  // "." is already the new folder, since the members are constructed before this body runs.
  if (with_table && !table_fixtures::create_register(".", &fault))
    throw std::runtime_error("cannot make the register table: " + fault);
}

// Runs before the members are destroyed, so no table is open when the directory is removed.
RegisterFolder::~RegisterFolder() { table::close_all(); }

std::string RegisterFolder::read(const std::string& name) const {
  std::ifstream in(path() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void RegisterFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path() / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace letters_test
