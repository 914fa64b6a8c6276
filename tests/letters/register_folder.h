#pragma once
// A register folder of its own for a test: a temporary directory, made the
// current one, with an empty letters table made by the fixture library. The
// previous current directory comes back, the tables opened in the folder are
// closed and the folder goes when it ends.
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace letters_test {

class RegisterFolder {
 public:
  explicit RegisterFolder(bool with_table = true);
  ~RegisterFolder();
  RegisterFolder(const RegisterFolder&) = delete;
  RegisterFolder& operator=(const RegisterFolder&) = delete;

  const std::filesystem::path& path() const { return m_dir.path(); }
  // The bytes of a file of the folder ("" when missing).
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  test_support::TempDir m_dir;
  test_support::CurrentDir m_current{m_dir.path()};
};

}  // namespace letters_test
