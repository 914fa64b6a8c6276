// Level 2 in one process: the rows each request writes, the service step,
// accept and refusal, the registration, and a value too long for QV_R3.
#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/slots.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tests/framework/messaging/messaging_support.h"
#include "tests/framework/messaging/table_rows.h"
#include "tests/support/temp_dir.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using fw_test::probe_log;
using fw_test::same;
using msg_test::read_rows;
using msg_test::rtrim;
using rt::Value;
namespace srv = fw::srv;
namespace mem = fw::mem;

// Server 1 "A" sends over its connection to "B"; server 2 "B" receives with
// receive veto RECV (accepting unless told to refuse) and a veto NAMEDVETO.
class SharedTable : public msg_test::MessagingTest {
 protected:
  void SetUp() override {
    MessagingTest::SetUp();
    ASSERT_TRUE(table_fixtures::create_shared(dir.file("")));
    fw::msg::QV_SVSP(Value(dir.file("")));
    fw::msg::QV_SVSL(Value("2"));
    fw_test::define("RECV", [this](rt::Args&) {
      probe_log().push_back("recv type=" + std::to_string(static_cast<int>(fw::server_slot(srv::kRequestType).number())) +
                            " open=" + (fw::sysmem(mem::kSharedTableOpen).logical() ? "T" : "F"));
      if (fw::msg::QV_RTCON().logical()) {
        if (refuse) fw::msg::QV_REFCON();
        else fw::msg::QV_ACCCON();
      }
      return Value();
    });
    fw_test::define("NAMED", [](rt::Args&) {
      probe_log().push_back("named");
      return Value();
    });
    server("A");
    connection("MYCON", {"B"});
    fw::msg::QV_SCC(Value("DATA"), Value("K"), Value("P"), Value("MYCON"));
    server("B");
    subshell_records("DATA", "K", "S");
    veto("RECV", "RECV");
    veto("NAMEDVETO", "NAMED");
    channel("INPUT", "DATA", "K", "S");
    fw::msg::QV_RECVETO(Value("recv "));
    fw::msg::QV_SICH(Value("INPUT"));
    fw::msg::QV_CVSER();  // B's first step: the cursor at the rows there are
  }

  void TearDown() override {
    fw::msg::QV_CVFILE();
    MessagingTest::TearDown();
  }

  std::vector<msg_test::Row> rows() { return read_rows(dir.file("QV2.DBF")); }
  void as_a() { select_server(1); }
  void serve_b() {
    select_server(2);
    fw::msg::QV_CVSER();
    select_server(1);
  }
  // The accept replaced the process-wide target list with the requester's
  // name; the sender's own list again.
  void targets_b() { fw::set_sysmem(mem::kTargetNames, Value::array({Value("B")})); }

  test_support::TempDir dir;
  bool refuse = false;
};

TEST_F(SharedTable, RegistrationRowsOfServersMadeAtLevelTwo) {
  auto registry = read_rows(dir.file("QV1.DBF"));
  ASSERT_EQ(registry.size(), 2u);
  EXPECT_EQ(registry[0]["QV_F1"], "A" + std::string(63, ' '));
  EXPECT_EQ(rtrim(registry[1]["QV_F1"]), "B");
  EXPECT_EQ(rtrim(registry[1]["QV_F2"]), "Slave");
  EXPECT_EQ(rtrim(registry[1]["QV_F3"]), "000");
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

TEST_F(SharedTable, ConversationRowByRow) {
  as_a();
  fw::msg::QV_CCONNECT();
  auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["OP_CODE"], "1");
  EXPECT_EQ(rtrim(r[0]["QV_R1"]), "A");
  EXPECT_EQ(rtrim(r[0]["QV_R2"]), "Slave");
  EXPECT_EQ(rtrim(r[0]["QV_R3"]), "000");
  EXPECT_EQ(rtrim(r[0]["QV_R4"]), "B");
  EXPECT_EQ(r[0]["QV_R5"], "FALSE");
  EXPECT_TRUE(same(fw::server_slot(srv::kAcceptedConnectRows), Value::array({Value(1)})));
  EXPECT_TRUE(same(fw::server_slot(srv::kCurrentConnectRow), Value(1)));

  serve_b();  // the connect: B's receive veto accepts
  EXPECT_EQ(rows()[0]["QV_R5"], "TRUE ");
  select_server(2);
  EXPECT_TRUE(same(fw::server_slot(srv::kAcceptedConnectRows), Value::array({Value(1)})));
  EXPECT_TRUE(same(fw::server_slot(srv::kPendingConnectRow), Value(1)));
  EXPECT_TRUE(same(fw::sysmem(mem::kTargetNames), Value::array({Value("A" + std::string(63, ' '))})));
  EXPECT_TRUE(same(fw::msg::QV_GSSNAME(), Value("A" + std::string(63, ' '))));

  as_a();
  targets_b();
  fw::msg::QV_CSD(Value("hello  "));
  fw::msg::QV_CSV(Value("NAMED"));
  r = rows();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1]["OP_CODE"], "3");
  EXPECT_EQ(rtrim(r[1]["QV_R2"]), "B");
  EXPECT_EQ(rtrim(r[1]["QV_R3"]), "hello");
  EXPECT_EQ(rtrim(r[1]["QV_R4"]), "         1");
  EXPECT_EQ(r[2]["OP_CODE"], "2");

  serve_b();  // data
  serve_b();  // veto
  std::vector<std::string> want = {"recv type=1 open=F", "recv type=2 open=F", "recv type=3 open=F", "named"};
  EXPECT_EQ(probe_log(), want);
  r = rows();
  EXPECT_FALSE(r[0].deleted);
  EXPECT_TRUE(r[1].deleted);
  EXPECT_TRUE(r[2].deleted);
  auto& vars = global(fw::global::kElectrons).items();
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_TRUE(same(vars[0], Value::array({Value(2), Value(1), Value(1), Value(1), Value(1), Value(2),
                                          Value("DATA_BLOCK"), Value("hello")})));

  as_a();
  targets_b();
  fw::msg::QV_CDISCONNECT();
  fw::msg::QV_CSD(Value("after"));
  serve_b();  // disconnect: both rows deleted, the connection gone
  serve_b();  // data on the ended connection: untouched
  r = rows();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[3]["OP_CODE"], "4");
  EXPECT_EQ(rtrim(r[3]["QV_R3"]), "");
  EXPECT_EQ(r[3]["QV_R5"], "     ");
  EXPECT_TRUE(r[0].deleted);
  EXPECT_TRUE(r[3].deleted);
  EXPECT_FALSE(r[4].deleted);
  select_server(2);
  EXPECT_TRUE(same(fw::server_slot(srv::kAcceptedConnectRows), Value::array()));
  EXPECT_TRUE(same(fw::server_slot(srv::kLastMessageRow), Value(5)));
  EXPECT_EQ(global(fw::global::kElectrons).items().size(), 1u);
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableOpen), Value(false)));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

TEST_F(SharedTable, RefusedConnectionIsNeverServed) {
  refuse = true;
  as_a();
  fw::msg::QV_CCONNECT();
  serve_b();
  targets_b();
  fw::msg::QV_CSD(Value("x"));
  serve_b();
  auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["QV_R5"], "FALSE");
  EXPECT_FALSE(r[1].deleted);
  EXPECT_EQ(probe_log(), std::vector<std::string>{"recv type=1 open=F"});
  EXPECT_TRUE(global(fw::global::kElectrons).items().empty());
}

// Rows there before a server's first step are skipped; then one row per step.
TEST_F(SharedTable, FirstServiceStepSkipsRowsAlreadyThere) {
  as_a();
  for (int i = 0; i < 5; ++i) fw::msg::QV_CCONNECT();
  server("C");
  veto("RECV", "RECV");
  fw::msg::QV_RECVETO(Value("RECV"));
  fw::msg::QV_CVSER();
  EXPECT_TRUE(same(fw::server_slot(srv::kLastMessageRow), Value(5)));
  EXPECT_TRUE(same(fw::server_slot(srv::kFirstService), Value(false)));
  EXPECT_TRUE(probe_log().empty());
  select_server(1);
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("X"), Value("  c  ")}));
  fw::msg::send_through_table(fw::msg::Request::Connect, Value());
  select_server(3);
  for (int i = 0; i < 3; ++i) fw::msg::QV_CVSER();
  EXPECT_TRUE(same(fw::server_slot(srv::kLastMessageRow), Value(7)));
  EXPECT_TRUE(same(fw::server_slot(srv::kPendingConnectRow), Value(7)));
  EXPECT_EQ(probe_log(), std::vector<std::string>{"recv type=1 open=F"});
}

TEST_F(SharedTable, ValueTooLongForTheFieldIsRefused) {
  as_a();
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("B")}));
  fw::msg::QV_CSD(Value(std::string(255, 'x')));
  EXPECT_EQ(error_codes(), std::vector<int>{});
  fw::msg::QV_CSD(Value(std::string(256, 'y')));
  ASSERT_EQ(error_codes(), std::vector<int>{rt::kErrDataType});
  EXPECT_NE(errors[0]->description.text().find("255"), std::string::npos);
  EXPECT_EQ(errors[0]->operation, "QV_CSD");
  auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["QV_R3"], std::string(255, 'x'));
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableOpen), Value(false)));
}

TEST_F(SharedTable, OpenAndCloseTheSharedTable) {
  fw::msg::QV_OVFILE(Value("QV2.DBF"));
  EXPECT_EQ(table::alias(), "QV2");
  fw::msg::QV_OVFILE(Value("QV1.DBF"));  // the table already open stays selected
  EXPECT_EQ(table::alias(), "QV2");
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableAlias), Value("QV2")));
  fw::msg::QV_CVFILE();
  EXPECT_FALSE(table::is_open());
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableOpen), Value(false)));
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableAlias), Value("")));
  fw::msg::QV_CVFILE();  // nothing open: nothing happens
  // A missing table is a run-time failure for the error handler.
  fw::msg::QV_SVSP(Value(dir.file("missing")));
  as_a();
  fw::msg::QV_CCONNECT();
  EXPECT_EQ(error_codes(), std::vector<int>{rt::kErrOpen});
  EXPECT_TRUE(same(fw::sysmem(mem::kSharedTableOpen), Value(false)));
}
// Through the firing loop: the receive veto runs with the program's own table
// and record current, and after the pass the loop selects them again.
TEST_F(SharedTable, FiringLoopServesWithTheProgramsTableCurrent) {
  ASSERT_TRUE(table::create(dir.file("own.dbf"), {{"N", 'N', 5, 0}}));
  ASSERT_TRUE(table::open(dir.file("own.dbf"), table::Share::Shared, "", true));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(table::append_blank());
  as_a();
  fw::msg::QV_CCONNECT();
  fw_test::define("WHERE", [](rt::Args&) {
    probe_log().push_back("veto in " + table::alias() + "/" + std::to_string(table::record_number()));
    fw::msg::QV_ACCCON();
    return Value();
  });
  select_server(2);
  // B's receive veto runs WHERE in place of RECV.
  rt::var_set(fw::global::kCodeRegistry, Value::array({Value::array(
      {Value(2), Value("WHERE()"), Value("Circuits\\RECVC\\RECVB\\RECVR")})}));
  mode(2);
  fw::QV_NEWCIRCUIT(Value("MAIN"));
  fw::QV_MSWITCH(Value("ON"));
  fw::QV_NEWBRANCH(Value("B"));
  fw::QV_BSWITCH(Value("ON"));
  fw::QV_NRESIS(Value("STOP"));
  fw::QV_NEWR(Value("QV_SHUTDOWN()"), Value("Circuits\\MAIN\\B\\STOP"));
  ASSERT_TRUE(table::select_alias("OWN"));
  table::go_to(2);
  fw::QV_FIREON();
  EXPECT_EQ(probe_log(), std::vector<std::string>{"veto in OWN/2"});
  EXPECT_EQ(table::alias(), "OWN");
  EXPECT_EQ(table::record_number(), 2);
  EXPECT_EQ(rows()[0]["QV_R5"], "TRUE ");
  EXPECT_TRUE(same(fw::sysmem(mem::kInsideServiceStep), Value(false)));
  EXPECT_EQ(error_codes(), std::vector<int>{});
}


// A row whose writer has appended it but not yet written its fields is not
// examined: the step waits for the writer's file lock, and when the writer
// keeps it, leaves the cursor where it is and serves the row on a later step.
TEST_F(SharedTable, RowStillBeingWrittenIsServedOnceComplete) {
  as_a();
  fw::msg::QV_CCONNECT();
  serve_b();  // connect accepted
  int program_area = table::current_area();
  ASSERT_TRUE(table::open(dir.file("QV2.DBF"), table::Share::Shared, "WRITER", true));
  ASSERT_TRUE(table::lock_file());
  ASSERT_TRUE(table::append_blank());  // the count already says 2
  table::select_area(program_area);
  serve_b();
  EXPECT_EQ(console().lines.back().text, "Lock Process Failed");
  select_server(2);
  EXPECT_TRUE(same(fw::server_slot(srv::kLastMessageRow), Value(1)));
  ASSERT_TRUE(table::select_alias("WRITER"));
  for (auto [field, value] : {std::pair{"OP_CODE", "3"}, {"QV_R1", "A"}, {"QV_R2", "B"}, {"QV_R3", "late"},
                              {"QV_R4", "         1"}, {"QV_R5", "FALSE"}})
    table::field_set(field, Value(value));
  table::commit();
  table::unlock_all();
  table::close();
  table::select_area(program_area);
  serve_b();
  auto& vars = global(fw::global::kElectrons).items();
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_TRUE(same(fw::slot(vars[0], fw::electron::kValue), Value("late")));
  EXPECT_TRUE(rows()[1].deleted);
}

// A connect to two targets writes two rows: both numbers are the sender's,
// the second its current one. Before any connect, rows carry the number 0.
TEST_F(SharedTable, ConnectToTwoTargetsAndTheNumberZero) {
  as_a();
  fw::set_sysmem(mem::kTargetNames, Value::array({Value("B")}));
  fw::msg::QV_CSD(Value("first"));
  rt::Value c = global(fw::global::kConnections).items()[0];
  fw::slot(c, fw::connection::kTargets).items().push_back(Value("C"));
  fw::msg::QV_CCONNECT();
  EXPECT_TRUE(same(fw::server_slot(srv::kAcceptedConnectRows), Value::array({Value(2), Value(3)})));
  EXPECT_TRUE(same(fw::server_slot(srv::kCurrentConnectRow), Value(3)));
  fw::msg::QV_CSD(Value("second"));
  auto r = rows();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0]["QV_R4"].substr(0, 10), "         0");
  EXPECT_EQ(rtrim(r[1]["QV_R4"]), "B");
  EXPECT_EQ(rtrim(r[2]["QV_R4"]), "C");
  EXPECT_EQ(r[3]["QV_R4"].substr(0, 10), "         3");
  EXPECT_EQ(rtrim(r[4]["QV_R2"]), "C");
}

}  // namespace
