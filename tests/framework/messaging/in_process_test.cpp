// Level 1: requests between servers of one process, and the level and
// folder operations.
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "tests/framework/messaging/messaging_support.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using rt::Value;
namespace srv = fw::srv;
namespace mem = fw::mem;

// Turns a probe reading into log text: a logical becomes T or F and text stays as it is. Anything
// else becomes "?", so a getter that returns the wrong type shows up in the log comparison instead
// of failing here.
std::string as_text(const Value& v) {
  if (v.is_logical()) return v.logical() ? "T" : "F";
  if (v.is_text()) return v.text();
  return "?";
}

// Servers 1 "SENDER" (with connection MYCON to the targets) and 2 "RECEIVER",
// whose receive veto "RECV" logs what arrived and accepts a connect.
class InProcess : public msg_test::MessagingTest {
 protected:
  void SetUp() override {
    MessagingTest::SetUp();
    fw_test::define("RECV", [](rt::Args&) {
      // The procedure runs with the receiving server as the current one, so this slot gives the
      // receiver's name. In the tests with two receivers it tells their log lines apart.
      std::string who = fw::server_slot(srv::kName).text();
      probe_log().push_back(who + " recv con=" + as_text(fw::msg::QV_RTCON()) + " sd=" + as_text(fw::msg::QV_RTSD()) +
                            " sv=" + as_text(fw::msg::QV_RTSV()) + " name=" + as_text(fw::msg::QV_RVNAME()) +
                            " peer=" + as_text(fw::msg::QV_GSSNAME()));
      // Only a connect request is answered. This call is what makes the sender's
      // kConnectionAccepted true; data and veto requests are just logged.
      if (fw::msg::QV_RTCON().logical()) fw::msg::QV_ACCCON();
      return Value();
    });
    fw_test::define("NAMED", [](rt::Args&) {
      probe_log().push_back(fw::server_slot(srv::kName).text() + " named");
      return Value();
    });
  }

  // Leaves the new server current, so a test must select server 1 again before it sends. NAMEDVETO
  // is defined after RECV and is therefore the server's last veto, which the empty-name test
  // relies on. "IN" picks the channel INPUT by the beginning of its name.
  void receiver(const std::string& name) {
    server(name);
    subshell_records("DATA", "K", "S");
    veto("RECV", "RECV");
    veto("NAMEDVETO", "NAMED");
    channel("INPUT", "DATA", "K", "S");
    fw::msg::QV_RECVETO(Value("RECV"));
    fw::msg::QV_SICH(Value("IN"));
  }

  // Called before receiver() so that SENDER is server 1 and the targets are numbered from 2. The
  // connection is selected by abbreviated names, "MY" standing for MYCON.
  void sender(const std::vector<std::string>& targets) {
    server("SENDER");
    connection("MYCON", targets);
    EXPECT_TRUE(same(fw::msg::QV_SCC(Value("DA"), Value("K"), Value("P"), Value("MY")), Value(true)));
  }

  // Lists each electron in table order as server:name=value, for example "2:DATA_BLOCK=hello". The
  // cast to int keeps the server number from printing as 2.000000.
  std::vector<std::string> data_blocks() {
    std::vector<std::string> out;
    for (const Value& e : global(fw::global::kElectrons).items())
      out.push_back(std::to_string(static_cast<int>(fw::slot(e, fw::electron::kServer).number())) + ":" +
                    as_text(fw::slot(e, fw::electron::kName)) + "=" + as_text(fw::slot(e, fw::electron::kValue)));
    return out;
  }
};

TEST_F(InProcess, ConnectAcceptThenDataAndVeto) {
  sender({"receiver "});  // other case, trailing blank: the connect trims
  receiver("RECEIVER");
  select_server(1);
  // A send without an accepted connection returns false and leaves no trace: the exact log
  // comparison below has no line for "early". Once accepted, the same call returns the empty
  // value.
  EXPECT_TRUE(same(fw::msg::QV_CSD(Value("early")), Value(false)));  // nobody accepted yet
  fw::msg::QV_CCONNECT();
  EXPECT_TRUE(same(fw::server_slot(srv::kConnectionAccepted), Value(true)));
  // The receiver's veto ran as server 2 during the connect; the sender must be current again
  // afterwards.
  EXPECT_TRUE(same(fw::current_server_index(), Value(1)));
  // The trailing blank now keeps veto and data requests from the receiver.
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("RECEI")}));
  EXPECT_TRUE(same(fw::msg::QV_CSD(Value("hello")), Value()));
  EXPECT_TRUE(same(fw::msg::QV_CSV(Value("NAMED")), Value()));
  std::vector<std::string> want = {
      "RECEIVER recv con=T sd=F sv=F name= peer=SENDER",
      "RECEIVER recv con=F sd=T sv=F name= peer=SENDER",
      "RECEIVER recv con=F sd=F sv=T name=NAMED peer=SENDER",
      "RECEIVER named",
  };
  EXPECT_EQ(probe_log(), want);
  // Of the three requests that reached the receiver, only the data request leaves an electron.
  EXPECT_EQ(data_blocks(), std::vector<std::string>{"2:DATA_BLOCK=hello"});
  select_server(2);
  // The delivered block was counted by the receiver's own electron counter.
  EXPECT_TRUE(same(fw::QV_EC(), Value(1)));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

// Both receive vetoes run before either target gets the value.
TEST_F(InProcess, TwoTargetsFirstAllVetoesThenAllData) {
  sender({"R1", "R2"});
  receiver("R1");
  receiver("R2");
  select_server(1);
  // Sets the accepted mark directly instead of connecting. No connect has recorded a peer, which
  // is why peer= is empty in the expected lines.
  fw::set_server_slot(srv::kConnectionAccepted, Value(true));
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("R1"), Value("R2"), Value("NOBODY")}));
  fw::msg::QV_CSD(Value("x"));
  std::vector<std::string> want = {"R1 recv con=F sd=T sv=F name= peer=", "R2 recv con=F sd=T sv=F name= peer="};
  EXPECT_EQ(probe_log(), want);
  // The receivers are servers 2 and 3, and each gets its own block. NOBODY matches no server and
  // adds neither a log line nor a block.
  EXPECT_EQ(data_blocks(), (std::vector<std::string>{"2:DATA_BLOCK=x", "3:DATA_BLOCK=x"}));
}

// An empty receive-veto name selects the server's last veto; a target
// without an input channel of the name gets no data.
TEST_F(InProcess, EmptyReceiveVetoAndMissingChannel) {
  sender({"RECEIVER"});
  receiver("RECEIVER");
  // The receiver is still the current server here, so both changes are made before going back to
  // the sender. The empty name replaces RECV with NAMEDVETO, hence the single "named" line in the
  // log.
  fw::msg::QV_RECVETO(Value(""));
  fw::msg::QV_SICH(Value("OTHER"));
  select_server(1);
  fw::set_server_slot(srv::kConnectionAccepted, Value(true));
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("RECEIVER")}));
  fw::msg::QV_CSD(Value("x"));
  EXPECT_EQ(probe_log(), std::vector<std::string>{"RECEIVER named"});
  EXPECT_TRUE(data_blocks().empty());
}

TEST_F(InProcess, RefuseAndDisconnect) {
  sender({"RECEIVER"});
  receiver("RECEIVER");
  select_server(1);
  fw::set_server_slot(srv::kConnectionAccepted, Value(true));
  // The refusal finds the server to answer through this peer name. "SEND" is enough to reach
  // SENDER, whose accepted mark is then cleared although server 2 makes the call.
  fw::set_sysmem(mem::kPeerName, Value("SEND"));
  select_server(2);
  fw::msg::QV_REFCON();
  select_server(1);
  EXPECT_TRUE(same(fw::msg::QV_CONACC(), Value(false)));
  fw::msg::QV_CDISCONNECT();
  EXPECT_TRUE(same(fw::sysmem(mem::kSelectedConnection), Value(0)));
  EXPECT_TRUE(same(fw::sysmem(mem::kTargetNames), Value::array()));
  fw::msg::QV_CCONNECT();  // no connection selected: nothing
  EXPECT_TRUE(probe_log().empty());
}

TEST_F(InProcess, SelectingAConnection) {
  sender({"X"});
  EXPECT_TRUE(same(fw::sysmem(mem::kSelectedConnection), Value(1)));
  // 7 is a marker: only one connection exists, so finding 7 afterwards shows that a failed
  // selection leaves the old one in place. MYCONX fails because the stored name must begin with
  // the given one, not the other way round.
  fw::set_sysmem(mem::kSelectedConnection, Value(7));
  EXPECT_TRUE(same(fw::msg::QV_SCC(Value("DATA"), Value("K"), Value("P"), Value("MYCONX")), Value(false)));
  EXPECT_TRUE(same(fw::sysmem(mem::kSelectedConnection), Value(7)));
}

TEST_F(InProcess, LevelFolderAndOperationsWithoutEffect) {
  struct Case {
    const char* text;
    double level;
    bool bridge;
  };
  // Text that is no number gives level 0, and 5 is stored unchanged. "3" is the special case: it
  // is kept as level 2 with the bridge switched on.
  for (Case c : {Case{"2", 2, false}, Case{"1", 1, false}, Case{"0", 0, false}, Case{"5", 5, false},
                 Case{"abc", 0, false}, Case{"3", 2, true}}) {
    // Each row starts with the bridge off, so a true afterwards comes from that row's own call.
    fw::set_sysmem(mem::kBridgeOn, Value(false));
    fw::msg::QV_SVSL(Value(c.text));
    EXPECT_TRUE(same(fw::msg::QV_GVSL(), Value(c.level))) << c.text;
    EXPECT_TRUE(same(fw::sysmem(mem::kBridgeOn), Value(c.bridge))) << c.text;
  }
  fw::msg::QV_SVSP(Value(" C:\\shared "));
  // The folder comes back exactly as given, with its outer blanks.
  EXPECT_TRUE(same(fw::msg::QV_GVSP(Value(1)), Value(" C:\\shared ")));
  for (const char* name : {"QV_CBT", "QV_CET", "QV_CSIC", "QV_CSOC", "QV_GVDEC", "QV_CCPF", "QV_CCGF"})
    EXPECT_TRUE(same(rt::call(name, {Value(1), Value(2), Value(3)}), Value())) << name;
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

// At levels other than 2 the service step opens nothing and changes nothing.
TEST_F(InProcess, ServiceStepAtLevelOne) {
  server("S");
  fw::msg::QV_CVSER();
  EXPECT_TRUE(same(fw::server_slot(srv::kFirstService), Value(true)));
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableOpen), Value(false)));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

// The delivered data blocks are the element domain once the input channel is
// opened; clearing the channel deletes them.
TEST_F(InProcess, OpeningClearingAndClosingTheInputChannel) {
  sender({"RECEIVER"});
  receiver("RECEIVER");
  select_server(1);
  fw::set_server_slot(srv::kConnectionAccepted, Value(true));
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("RECEIVER")}));
  fw::msg::QV_CSD(Value("one"));
  fw::msg::QV_CSD(Value("two"));
  select_server(2);
  EXPECT_TRUE(same(fw::msg::QV_OPCH(Value("NONE")), Value(false)));
  // The name is matched without regard to case and by its beginning, so "in" opens INPUT. Opening
  // also selects the channel's atom, shell and subshell and fills the element domain with the
  // positions of the two blocks, 1 and 2.
  EXPECT_TRUE(same(fw::msg::QV_OPCH(Value("in")), Value(true)));
  EXPECT_TRUE(same(fw::sysmem(mem::kSelectedAtom), Value("DATA")));
  EXPECT_TRUE(same(fw::sysmem(mem::kSelectedSubshell), Value("S")));
  EXPECT_TRUE(same(fw::sysmem(mem::kElementDomain), Value::array({Value(1), Value(2)})));
  fw::msg::QV_CLOSECH();
  // Closing keeps the delivered electrons in the table; only clearing removes them. The channel is
  // opened again first, this time by the empty name, with which every name begins, and the count
  // then drops from 2 to 0.
  EXPECT_EQ(size_of(fw::global::kElectrons), 2u);
  fw::msg::QV_OPCH(Value(""));
  fw::msg::QV_CLEARCH();
  EXPECT_EQ(size_of(fw::global::kElectrons), 0u);
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

}  // namespace
