/*
 * Starts a msg_peer process under the kPeerBound time limit and turns the way it ended into a test
 * result that names the peer.
 */
#include "tests/framework/messaging/peer_process.h"

namespace msg_test {

namespace {

// "msg_peer receive R": the peer's part and its server name.
std::string what_of(const std::vector<std::string>& args) {
  std::string what = "msg_peer";
  // Index 1 is the shared folder, left out of the name; the size check lets a shorter list
  // through.
  for (size_t i : {0, 2})
    if (i < args.size()) what += " " + args[i];
  return what;
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& args)
    : ChildProcess(LR_MSG_PEER, args, kPeerBound), m_what(what_of(args)) {}

::testing::AssertionResult ended_well(PeerProcess& peer) {
  const int code = peer.wait();
  if (code == 0) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure() << peer.what();
  switch (code) {
    case PeerProcess::kStillRunning:
      return failure << " was still running after " << peer.bound().count()
                     << " s (killed): what it waits for never came";
    case 2: return failure << " ended on its own time limit: what it waits for never came";
    case 3: return failure << " ended on a run-time error (its message is on stderr)";
    // Exit code 1, which msg_peer gives for wrong arguments, is reported here by its number.
    default: return failure << " ended with " << code;
  }
}

}  // namespace msg_test
