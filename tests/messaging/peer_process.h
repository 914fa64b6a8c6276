#pragma once
// Starting msg_peer processes beside the test program and waiting for them,
// each wait within a bound of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace msg_test {

// Long enough for any peer of the tests to end under Wine on a busy machine;
// short enough that a peer waiting for rows that never come fails its test
// well within the test's ctest timeout.
inline constexpr std::chrono::seconds kPeerBound{90};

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
  // The exit code. A process still running when the bound runs out is
  // killed: kStillRunning. -1 when it could not be waited for.
  static constexpr int kStillRunning = -2;
  int wait(std::chrono::seconds bound = kPeerBound);
  // "msg_peer receive R": what the process was started as, for messages.
  const std::string& what() const { return m_what; }

 private:
  struct Handle;
  std::unique_ptr<Handle> m_handle;
  std::string m_what;
  int m_code = -1;
  bool m_waited = false;
};

// Waits for the peer (within kPeerBound) and succeeds when it ended with 0;
// otherwise the failure says how it ended instead.
::testing::AssertionResult ended_well(PeerProcess& peer);

}  // namespace msg_test
