#pragma once
// What the register's tests share: a temporary folder that is also the
// current directory, an error handler that records what reached it with the
// call levels at that moment, and a letters table made in the folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace letters_test {

struct Level {
  std::string name;
  int line;
};

struct Recorded {
  int gencode;
  std::string operation;
  std::string description;
  std::vector<Level> levels;  // innermost first
};

// Keeps every error that reaches it and answers false (a quiet failure).
class RecordingHandler {
 public:
  RecordingHandler();
  ~RecordingHandler();
  std::vector<Recorded> errors;
  // The line the first error found in the frame of the procedure `name`.
  int line_in(const std::string& name) const;
};

// A fresh folder, made the current directory; both undone at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
  std::filesystem::path m_previous;
};

// One letter as the tests write it; fields left alone stay blank.
struct Letter {
  std::string letnum{}, letname{}, letregion{}, letdate{}, recdate{}, letrem{}, letdep{}, letman{};
  int lettype = 1;
  bool motnum1 = false, motnum2 = false, motnum3 = false;
};

// Creates "mydata.dbf" (the register's fixture) in the current directory and appends the letters; the table is left closed.
void make_letters_table(const std::vector<Letter>& letters);

// Opens "mydata" in the current work area, exclusively, as the main window does.
void open_letters_table();

// The record numbers that pass the table's filter, in order.
std::vector<long> passing_records();

}  // namespace letters_test
