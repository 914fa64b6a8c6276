#pragma once
// A register folder of its own for a test: a temporary directory, made the
// current one, with an empty letters table made by the fixture library. The
// previous current directory comes back and the folder goes when it ends.
#include <filesystem>
#include <string>

namespace letters_test {

class RegisterFolder {
 public:
  explicit RegisterFolder(bool with_table = true);
  ~RegisterFolder();
  RegisterFolder(const RegisterFolder&) = delete;
  RegisterFolder& operator=(const RegisterFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  // The bytes of a file of the folder ("" when missing).
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path m_previous;
  std::filesystem::path m_path;
};

}  // namespace letters_test
