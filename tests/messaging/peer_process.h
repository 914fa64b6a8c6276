#pragma once
// Starting msg_peer processes beside the test program and waiting for them.
#include <memory>
#include <string>
#include <vector>

namespace msg_test {

class PeerProcess {
 public:
  // Starts msg_peer (found beside the running test program) with the arguments.
  explicit PeerProcess(const std::vector<std::string>& args);
  ~PeerProcess();  // waits for the process if nobody did
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool started() const;
  // Ends the process at once (SIGKILL; TerminateProcess on Windows).
  void kill();
  // The exit code; -1 when the process could not be waited for.
  int wait();

 private:
  struct Handle;
  std::unique_ptr<Handle> m_handle;
  int m_code = -1;
  bool m_waited = false;
};

}  // namespace msg_test
