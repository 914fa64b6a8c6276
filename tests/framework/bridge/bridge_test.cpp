// The socket bridge: the records it builds, the rows it writes for the server
// "TCPIP" when requests are routed through it, its methods' guards and
// failures, and, with a peer process playing "TCPIP", both directions of a
// conversation through the shared tables.
#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/bridge/bridge.h"
#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/messaging/slots.h"
#include "framework/objects/objects.h"
#include "framework/objects/slots.h"
#include "platform/expr/expr.h"
#include "platform/runtime/process.h"
#include "platform/runtime/variables.h"
#include "tests/framework/messaging/messaging_support.h"
#include "tests/framework/messaging/peer_process.h"
#include "tests/framework/messaging/table_rows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using msg_test::read_rows;
using msg_test::rtrim;
using rt::Value;
namespace fs = std::filesystem;
namespace mem = fw::mem;
namespace srv = fw::srv;

Value list(std::initializer_list<Value> items) { return Value::array(items); }

// Server 1 "Server1" with the bridge built from a VETOPATH.TXT in the
// current folder that names a shared folder.
class Bridge : public msg_test::MessagingTest {
 protected:
  void SetUp() override {
    MessagingTest::SetUp();
    fw::install_objects();
    fw::install_bridge();
    rt::end_by_exception();
    m_previous = fs::current_path();
    fs::current_path(work.file(""));
    ASSERT_TRUE(table_fixtures::create_shared(shared.file("")));
    server("Server1");
  }
  void TearDown() override {
    fw::msg::QV_CVFILE();
    fs::current_path(m_previous);
    rt::set_end_hook({});
    MessagingTest::TearDown();
  }

  // The shared folder without a final separator, as a command line and
  // VETOPATH.TXT hold it.
  std::string folder() { return fs::path(shared.file("")).parent_path().string(); }
  void vetopath(const std::string& text) { std::ofstream(work.file("VETOPATH.TXT"), std::ios::binary) << text; }
  void build() {
    vetopath(folder());
    fw::msg::QV_SVSL(Value("3"));
  }
  // A connection of the program's own, bound to DATA/K/P/APP, and selected.
  void app_connection(std::initializer_list<const char*> targets) {
    mode(4);
    fw::msg::QV_NEWCONNECTION(Value("APP"));
    for (auto [value, k] : {std::pair{"DATA", 5}, {"K", 6}, {"P", 7}, {"APP", 8}})
      fw::msg::QV_CONSET(Value(value), Value(k));
    for (const char* t : targets) fw::msg::QV_CONSERVER(Value(t));
    fw::msg::QV_SCC(Value("DATA"), Value("K"), Value("P"), Value("APP"));
  }
  // The rows of the message table from the n-th on (1-based), each as
  // "OP:R1|R2|R3|R4|R5" with trailing blanks cut.
  std::vector<std::string> rows_from(size_t n) {
    std::vector<std::string> out;
    auto rows = read_rows(shared.file("QV2.DBF"));
    for (size_t i = n - 1; i < rows.size(); ++i) {
      const auto& r = rows[i];
      out.push_back(r["OP_CODE"] + ":" + rtrim(r["QV_R1"]) + "|" + rtrim(r["QV_R2"]) + "|" + rtrim(r["QV_R3"]) + "|" +
                    rtrim(r["QV_R4"]) + "|" + rtrim(r["QV_R5"]));
    }
    return out;
  }
  bool on(int n) { return fw::sysmem(n).is_logical() && fw::sysmem(n).logical(); }
  std::string names(std::string_view table, int name_slot) {
    std::string s;
    for (const Value& r : global(table).items()) s += (s.empty() ? "" : ",") + r.items()[name_slot - 1].text();
    return s;
  }

  test_support::TempDir work, shared;

 private:
  fs::path m_previous;
};

TEST_F(Bridge, BuildingMakesItsRecordsAndStartsTheObject) {
  build();
  EXPECT_EQ(names(fw::global::kAtoms, fw::atom::kName), "DATA");
  EXPECT_EQ(names(fw::global::kShells, fw::shell::kName), "K,L");
  EXPECT_EQ(names(fw::global::kSubshells, fw::subshell::kName), "S,P,D,F,S");
  EXPECT_EQ(names(fw::global::kElectrons, fw::electron::kName), "MYCON,Socket_Address,Socket_Port,DATASTR,Feedback,MultiSend");
  EXPECT_EQ(names(fw::global::kCircuits, fw::circuit::kName), "SYS_C1");
  EXPECT_EQ(names(fw::global::kBranches, fw::branch::kName), "B1,B2");
  EXPECT_EQ(names(fw::global::kResistances, fw::resistance::kName),
            "CONNECT,SENDDATA,DATAARRIVAL,CLOSE,STARTUP,SENDVETO,NEW_CONNECTION,LISTEN,MAIN");
  EXPECT_TRUE(same(global(fw::global::kVetoes).items()[0],
                   list({1, 1, "DATA_ARRIVAL", "GENERAL", "SYS_C1", "B1", "DATAARRIVAL"})));
  EXPECT_EQ(names(fw::global::kChannels, fw::channel::kName), "MY_INPUT_CHANNEL,MY_OUTPUT_CHANNEL");
  EXPECT_TRUE(same(global(fw::global::kChannels).items()[1], list({1, 2, "MY_OUTPUT_CHANNEL", "Output", "DATA", "K", "D"})));
  EXPECT_TRUE(same(global(fw::global::kConnections).items()[0],
                   list({1, 1, "MYCON", 1, "MY_INPUT_CHANNEL", "MY_OUTPUT_CHANNEL", 0, 0, "DATA", "K", "P", "MYCON",
                         list({"TCPIP"})})));
  EXPECT_EQ(names(fw::global::kCodeRegistry, fw::code::kText),
            "kefSLC1(),kefSLC2(),kefSLC3(),kefSLC4(),kefSLC5(),kefSLC7(),kefSLC8(),kefSLC9(),kefSLC10()");
  EXPECT_TRUE(same(fw::server_slot(srv::kMainResistance), Value("CIRCUITS\\SYS_C1\\B1\\STARTUP")));
  EXPECT_TRUE(same(global(fw::global::kClasses).items()[0], list({1, 1, "VSL3", "", "DATA:L:S", "SYS_C1\\B1"})));
  // The class object holds exactly Feedback and MultiSend, both false.
  Value vsl3 = global(fw::global::kObjects).items()[0];
  EXPECT_TRUE(same(vsl3.items()[fw::object::kAttributeList - 1],
                   list({list({"FEEDBACK", "L", 50, false}), list({"MULTISEND", "L", 50, false})})));
  EXPECT_TRUE(same(fw::sysmem(mem::kMessageLevel), Value(2)));
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedFolder), Value(folder())));
  EXPECT_TRUE(on(mem::kBridgeOn));
  EXPECT_FALSE(on(mem::kBridgeBound));
  EXPECT_TRUE(same(global(fw::global::kFlag3), Value(4)));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

TEST_F(Bridge, TheFolderIsTheTrimmedTextOfVetopath) {
  struct Case {
    const char* text;
    const char* folder;
  } cases[] = {
      {"  \tC:\\shared  ", "C:\\shared"},
      {"C:\\shared\r\n", "C:\\shared\r\n"},  // a trailing line break stays
      {"C:\\shared\x1a", "C:\\shared"},      // a final Ctrl-Z is dropped
      {"", ""},
  };
  for (const Case& c : cases) {
    vetopath(c.text);
    fw::KEFSLC5();
    EXPECT_TRUE(same(fw::sysmem(mem::kSharedFolder), Value(c.folder))) << c.text;
    EXPECT_TRUE(same(fw::sysmem(mem::kMessageLevel), Value(2)));
  }
  fs::remove(work.file("VETOPATH.TXT"));
  fw::KEFSLC5();
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedFolder), Value("")));
}

TEST_F(Bridge, ListeningWritesItsRowsForTcpipOnlyWithAnAddress) {
  build();
  fw::QV_STARTBIND();  // no address for this server: nothing
  EXPECT_EQ(rows_from(2), std::vector<std::string>{});
  EXPECT_FALSE(on(mem::kBridgeBound));

  fw::QV_DSAP(Value("other"), Value("127.0.0.2"), Value("7000"));
  fw::QV_DSAP(Value(" server1 "), Value("127.0.0.1"), Value("5000"));
  fw::QV_DSAP(Value("Server1"), Value("127.0.0.9"), Value("9999"));  // the first entry counts
  fw::QV_OOP1(Value("VSL3.MULTISEND"), Value(true));
  fw::QV_STARTBIND();
  std::vector<std::string> want = {
      "1:Server1|Slave|000|TCPIP|FALSE",       "3:Server1|TCPIP|127.0.0.1|         1|FALSE",
      "3:Server1|TCPIP|5000|         1|FALSE", "2:Server1|TCPIP|BIND|         1|FALSE",
      "2:Server1|TCPIP|MULTISENDON|         1|FALSE", "2:Server1|TCPIP|FEEDBACKOFF|         1|FALSE"};
  EXPECT_EQ(rows_from(1), want);
  EXPECT_TRUE(on(mem::kBridgeBound));
  EXPECT_TRUE(on(mem::kBridgeOn));
}

TEST_F(Bridge, RequestsToATargetWithAnAddressGoThroughTheBridge) {
  build();
  fw::QV_DSAP(Value("Remote"), Value("127.0.0.1"), Value("6000"));
  fw::QV_DSAP(Value("Second"), Value("127.0.0.3"), Value("6001"));
  app_connection({"Plain", "Remote", "Second"});
  fw::msg::QV_CCONNECT();
  // Only the first target with an address is connected, and through the bridge.
  std::vector<std::string> connect = {
      "1:Server1|Slave|000|TCPIP|FALSE", "3:Server1|TCPIP|127.0.0.1|         1|FALSE",
      "3:Server1|TCPIP|6000|         1|FALSE", "2:Server1|TCPIP|CONNECT|         1|FALSE"};
  EXPECT_EQ(rows_from(1), connect);
  EXPECT_TRUE(on(mem::kBridgeBound));
  EXPECT_TRUE(same(fw::sysmem(mem::kTargetNames), list({"TCPIP"})));

  fw::msg::QV_CSD(Value("hello"));
  fw::msg::QV_CSV(Value("PING"));
  fw::msg::QV_CDISCONNECT();
  std::vector<std::string> rest = {
      "3:Server1|TCPIP|hello|         1|FALSE", "2:Server1|TCPIP|SENDDATA|         1|FALSE",
      "3:Server1|TCPIP|PING|         1|FALSE",  "2:Server1|TCPIP|SENDVETO|         1|FALSE",
      "2:Server1|TCPIP|CLOSE|         1|FALSE", "4:Server1|TCPIP||         1|"};
  EXPECT_EQ(rows_from(5), rest);
  EXPECT_FALSE(on(mem::kBridgeBound));
  EXPECT_TRUE(on(mem::kBridgeOn));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

TEST_F(Bridge, WithoutAnAddressRequestsWriteOrdinaryRows) {
  build();
  app_connection({"Plain"});
  fw::msg::QV_CCONNECT();
  EXPECT_EQ(rows_from(1), std::vector<std::string>{"1:Server1|Slave|000|Plain|FALSE"});
  EXPECT_FALSE(on(mem::kBridgeBound));
}

TEST_F(Bridge, MethodsRunByAddressActOnlyWhereTheyMay) {
  build();
  fw::QV_DSAP(Value("Server1"), Value("127.0.0.1"), Value("5000"));
  fw::QV_SSAP(Value("Server1"));
  // Outside a method call CONNECT, SENDDATA and SENDVETO do nothing.
  for (const char* method : {"CONNECT", "SENDDATA", "SENDVETO", "DATAARRIVAL", "NEW_CONNECTION"})
    fw::QV_CALLR(Value(std::string("Circuits\\SYS_C1\\B1\\") + method));
  EXPECT_EQ(rows_from(1), std::vector<std::string>{});
  // LISTEN and CLOSE act.
  fw::QV_CALLR(Value("Circuits\\SYS_C1\\B1\\LISTEN"));
  EXPECT_EQ(rows_from(1).size(), 6u);
  fw::QV_CALLR(Value("Circuits\\SYS_C1\\B1\\CLOSE"));
  EXPECT_EQ(rows_from(7), (std::vector<std::string>{"2:Server1|TCPIP|CLOSE|         1|FALSE",
                                                    "4:Server1|TCPIP||         1|"}));
}

TEST_F(Bridge, NothingStoredYetEndsTheProgram) {
  build();
  EXPECT_EQ(ending("QV_L3CON()"), std::vector<std::string>{"Error : Method SOCKET_ADDRESS Not Found"});
  EXPECT_EQ(ending("QV_OOP2('VSL3.SENDDATA()')"), std::vector<std::string>{"Error : Method DATASTR Not Found"});
  // The bridge built in another server: this one has no object VSL3.
  fw::QV_DSAP(Value("Server2"), Value("127.0.0.1"), Value("1"));
  server("Server2");
  EXPECT_EQ(ending("QV_SSAP('Server2')"), std::vector<std::string>{" ERROR : OBJECT NOT FOUND "});
  EXPECT_TRUE(same(fw::QV_SSAP(Value("nobody")), Value(false)));
}

// The server "TCPIP" in a process of its own on the same shared folder.
class BridgeWithPeer : public Bridge {
 protected:
  std::unique_ptr<msg_test::PeerProcess> peer(std::vector<std::string> args) {
    auto p = std::make_unique<msg_test::PeerProcess>(args);
    EXPECT_TRUE(p->started());
    return p;
  }
  std::vector<std::string> out_of(const std::string& name) {
    std::ifstream in(shared.file(name + ".out"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(BridgeWithPeer, TcpipReceivesWhatTheBridgeSends) {
  build();
  // TCPIP serves the 6 rows of a listen, then a send of data and a close.
  auto tcpip = peer({"receive", folder(), "TCPIP", "10"});
  ASSERT_TRUE(test_support::wait_for_file(shared.file("TCPIP.ready"))) << tcpip->what() << " did not get ready";
  fw::QV_DSAP(Value("Server1"), Value("127.0.0.1"), Value("5000"));
  fw::QV_STARTBIND();
  fw::QV_L3SD(Value("hello"));
  fw::QV_L3DIS();
  ASSERT_TRUE(msg_test::ended_well(*tcpip));
  // Listen: connect, address, port, three vetoes; send: data, veto; close:
  // veto, then the disconnect, which runs the receive veto with the last
  // request type (veto) still set.
  std::vector<std::string> want = {"connect Server1", "data", "data", "veto", "veto", "veto", "data", "veto",
                                   "veto", "veto", "value 127.0.0.1", "value 5000", "value hello"};
  EXPECT_EQ(out_of("TCPIP"), want);
}

TEST_F(BridgeWithPeer, TcpipsMessagesReachTheBridgesServer) {
  build();
  fw_test::define("ON_RECEIVE", [](rt::Args&) {
    probe_log().push_back(fw::msg::QV_RTCON().logical() ? "receive connect" : "receive");
    fw::QV_OOP2(Value("VSL3.NEW_CONNECTION()"));
    return Value();
  });
  fw_test::define("KEFSLC3", [](rt::Args&) {
    probe_log().push_back("DATA_ARRIVAL");
    return Value();
  });
  veto("RECV", "ON_RECEIVE");
  fw::msg::QV_RECVETO(Value("RECV"));
  fw::msg::QV_SICH(Value("MY_INPUT"));
  fw::msg::QV_CVSER();  // the first step: nothing there yet
  auto tcpip = peer({"send", folder(), "TCPIP", "Server1", "2", "veto=DATA"});
  ASSERT_TRUE(msg_test::ended_well(*tcpip));
  for (int step = 0; step < 4; ++step) fw::msg::QV_CVSER();

  std::vector<std::string> want = {"receive connect", "receive", "receive", "receive", "DATA_ARRIVAL"};
  EXPECT_EQ(probe_log(), want);
  EXPECT_EQ(console().lines.size() > 0 ? console().lines[0].text : "", "THERE ARE CONNECTION");
  EXPECT_EQ(read_rows(shared.file("QV2.DBF"))[0]["QV_R5"], "TRUE ");
  // The data are data blocks in the input channel's subshell DATA/K/S.
  std::vector<std::string> blocks;
  for (const Value& e : global(fw::global::kElectrons).items())
    if (same(e.items()[fw::electron::kType - 1], Value(2)) && same(e.items()[fw::electron::kSubshellId - 1], Value(1)))
      blocks.push_back(e.items()[fw::electron::kName - 1].text() + " " + e.items()[fw::electron::kValue - 1].text());
  EXPECT_EQ(blocks, (std::vector<std::string>{"DATA_BLOCK TCPIP-1", "DATA_BLOCK TCPIP-2"}));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

}  // namespace
