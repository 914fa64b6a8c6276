#pragma once
// Starting msg_peer processes for the tests that run several servers at once,
// and how each ended.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace msg_test {

// Long enough for any peer of the tests to end under Wine on a busy machine;
// short enough that the process tests, each waiting at most once so, fail
// well within their ctest timeout when rows never come.
inline constexpr std::chrono::seconds kPeerBound{60};

// msg_peer (LR_MSG_PEER) with the arguments, waited for within kPeerBound.
class PeerProcess : public test_support::ChildProcess {
 public:
  explicit PeerProcess(const std::vector<std::string>& args);
  // "msg_peer receive R": what the process was started as, for messages.
  const std::string& what() const { return m_what; }

 private:
  std::string m_what;
};

// Waits for the peer and succeeds when it ended with 0; otherwise the failure
// says how it ended instead.
::testing::AssertionResult ended_well(PeerProcess& peer);

}  // namespace msg_test
