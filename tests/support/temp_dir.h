#pragma once
// Folders of a test's own: every file a test writes goes into one.
#include <filesystem>
#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with
// everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  // The full path of a file in the folder.
  std::string file(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

// Makes a folder the current directory while it lasts; the one before comes
// back at the end.
class CurrentDir {
 public:
  explicit CurrentDir(const std::filesystem::path& folder);
  ~CurrentDir();
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;

 private:
  std::filesystem::path m_previous;
};

}  // namespace test_support
