#pragma once
// Another program of the build, started by a test: its exit code, waited for
// within a bound of its own, so that a child that never ends fails its test
// instead of hanging it.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class ChildProcess {
 public:
  // Long enough for any helper of the tests under Wine on a busy machine.
  static constexpr std::chrono::seconds kBound{120};

  // Starts the program (a path as the build names it: the Windows build
  // reaches a Linux path through drive Z:) with the arguments.
  ChildProcess(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds bound = kBound);
  ~ChildProcess();  // waits for the end if nobody did
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const;
  // Ends the process at once (SIGKILL; TerminateProcess on Windows).
  void kill();
  // The exit code. A process still running when the bound runs out is
  // killed: kStillRunning. -1 when it did not start or could not be waited
  // for.
  static constexpr int kStillRunning = -2;
  int wait();
  std::chrono::seconds bound() const { return m_bound; }

 private:
  struct Handle;
  std::unique_ptr<Handle> m_handle;
  std::chrono::seconds m_bound;
  int m_code = -1;
  bool m_waited = false;
};

}  // namespace test_support
