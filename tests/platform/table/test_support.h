#pragma once
// What the table tests share: a temporary folder, an error handler that
// records what reached it and bounded waits (tests/support), files' bytes,
// and starting the helper process.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "tests/support/error_recorder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

namespace table_test {

inline rt::BlockRef block(rt::BlockFunction fn) { return rt::native_block(std::move(fn)); }

using test_support::RecordingHandler;
using test_support::TempDir;

std::string read_bytes(const std::string& path);
// A committed fixture file (tests/platform/table/fixtures), as this build's programs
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
// holds what it was asked to hold (wait_for_file) and lets go when `release`
// exists.
using test_support::wait_for_file;
void touch(const std::string& path);

}  // namespace table_test
