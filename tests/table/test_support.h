#pragma once
// What the table tests share: a temporary folder, an error handler that
// records what reached it, and starting the helper process.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace table_test {

inline rt::BlockRef block(rt::BlockFunction fn) { return rt::native_block(std::move(fn)); }

// Installs a handler that keeps every error object and answers `answer`.
class RecordingHandler {
 public:
  explicit RecordingHandler(rt::Value answer = rt::Value(false)) {
    rt::set_error_handler(rt::Value(block([this, answer](const rt::ValueList& args) {
      errors.push_back(std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object()));
      return answer;
    })));
  }
  ~RecordingHandler() { rt::set_error_handler(rt::Value()); }
  const rt::ErrorObject& last() const { return *errors.back(); }
  std::vector<std::shared_ptr<rt::ErrorObject>> errors;
};

// A fresh folder, removed with its files at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string file(const std::string& name) const { return (m_path / name).string(); }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

std::string read_bytes(const std::string& path);
// A committed fixture file (tests/table/fixtures), as this build's programs
// name it (the Windows build reaches the source tree through drive Z:).
std::string fixture_path(const std::string& name);
void write_bytes(const std::string& path, const std::string& bytes);

// The helper program (table_helper), with its arguments; run() waits for its
// exit code, start() returns at once.
int run_helper(const std::vector<std::string>& args);
int run_program(const std::string& program, const std::vector<std::string>& args);
class Helper {
 public:
  explicit Helper(const std::vector<std::string>& args, const std::string& program = LR_TABLE_HELPER);
  ~Helper();  // waits for the end
  int wait();
  // Ends it at once (SIGKILL, TerminateProcess) and waits; true when it was
  // still running, false when it had ended by itself.
  bool kill();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The handshake with a helper that holds a table: it creates `ready` when it
// holds what it was asked to hold and lets go when `release` exists.
bool wait_for_file(const std::string& path, int seconds = 60);
void touch(const std::string& path);

}  // namespace table_test
