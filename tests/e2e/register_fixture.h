#pragma once
// A register folder of its own for one end-to-end test: a copy of
// letters.exe (so its error log lands there too), the pictures, and
// optionally an empty or filled mydata.dbf.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/value.h"

namespace e2e {

struct Letter {
  std::string letnum, letname, letregion, letdate, recdate, rectime;
  double reccode = 0;
  std::string letnotes;
  double lettype = 1;
  std::string letrem, motdec1, motdec2, motdec3;
  bool motnum1 = false, motnum2 = false, motnum3 = false;
  std::string letdep, letman;
};

class RegisterFolder {
 public:
  // A new, empty folder named after the test and this process (so that runs
  // side by side do not meet); with_table makes mydata.dbf.
  RegisterFolder(const std::string& test_name, bool with_table = true);
  // Removed after a test that passed; kept to look at after one that failed.
  ~RegisterFolder();
  RegisterFolder(RegisterFolder&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}
  RegisterFolder& operator=(RegisterFolder&&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::wstring exe() const;  // the copy of letters.exe, as a Windows path
  std::wstring dir() const;  // the folder, as a Windows path

  void add_letters(const std::vector<Letter>& letters);
  // Reads every record (the program must have ended: the table is exclusive).
  std::vector<Letter> read_letters() const;
  // The counter file's bytes; "<none>" when it does not exist.
  std::string counter() const;
  void set_counter(const std::string& bytes);
  std::string read_file(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path m_path;
};

// Today's date text "yyyy/mm/dd".
std::string today_text();

// Saves a screenshot of the display under the shots folder (PNG).
void shoot(const std::string& name);

}  // namespace e2e
