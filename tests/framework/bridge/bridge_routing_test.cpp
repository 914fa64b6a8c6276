// Level 2 with the socket bridge's flags: which requests go to the bridge's
// entry points (here recording stand-ins) and which to the message table.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "tests/framework/messaging/messaging_support.h"
#include "tests/framework/messaging/table_rows.h"
#include "tests/support/temp_dir.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using fw_test::probe_log;
using rt::Value;
namespace mem = fw::mem;

enum class Send { Connect, Veto, Data, Disconnect };

// Fixture that puts recorders in place of the bridge's entry points, so a routed request shows up
// in the probe log and an unrouted one as rows in QV2.DBF.
class BridgeRouting : public msg_test::MessagingTest {
 protected:
  void SetUp() override {
    MessagingTest::SetUp();
    ASSERT_TRUE(table_fixtures::create_shared(dir.file("")));
    fw::msg::QV_SVSP(Value(dir.file("")));
    fw::msg::QV_SVSL(Value("2"));
    auto entry = [](const char* name, bool answer) {
      fw_test::define(name, [name, answer](rt::Args& a) {
        std::string e = name;
        // Name and argument texts are joined by blanks: QV_L3SD called with "v" is logged as
        // "QV_L3SD v".
        for (const Value& v : a.values()) e += " " + v.text();
        probe_log().push_back(e);
        // Only QV_SSAP gives an answer, false for T1 and true for T2, so the routing has to ask
        // past the first target to find one for the bridge.
        return answer ? Value(std::string(a[1].text()) == "T2") : Value();
      });
    };
    entry("QV_SSAP", true);
    for (const char* name : {"QV_L3CON", "QV_L3DIS", "QV_L3SD", "QV_L3SV"}) entry(name, false);
    server("A");
    connection("MYCON", {"T1", "T2"});
    fw::msg::QV_SCC(Value("DATA"), Value("K"), Value("P"), Value("MYCON"));
  }

  test_support::TempDir dir;
};

TEST_F(BridgeRouting, EachFlagPairAndRequest) {
  struct Case {
    bool bound, on;
    Send send;
    std::vector<std::string> calls;
    // Rows in QV2.DBF after the request: one per target when it is not routed, so 2 for T1 and T2.
    size_t rows;
    bool bound_after;
  };
  const std::vector<std::string> none;
  const std::vector<std::string> asked = {"QV_SSAP T1", "QV_SSAP T2"};
  // While unbound with the on flag set, both targets are asked in list order before the single
  // entry point is called.
  auto then = [&](const char* call) {
    std::vector<std::string> v = asked;
    v.push_back(call);
    return v;
  };
  // With both flags set the targets are not asked again. With the on flag false the requests go to
  // the table, except Disconnect while bound (case 11), which still reaches QV_L3DIS and clears
  // the bound flag.
  const Case cases[] = {
      {false, false, Send::Data, none, 2, false},
      {false, false, Send::Connect, none, 2, false},
      {false, true, Send::Data, then("QV_L3SD v"), 0, false},
      {false, true, Send::Veto, then("QV_L3SV v"), 0, false},
      {false, true, Send::Connect, then("QV_L3CON"), 0, true},
      {false, true, Send::Disconnect, then("QV_L3DIS"), 0, false},
      {true, true, Send::Veto, {"QV_L3SV v"}, 0, true},
      {true, true, Send::Connect, {"QV_L3CON"}, 0, true},
      {true, true, Send::Disconnect, {"QV_L3DIS"}, 0, false},
      {true, false, Send::Data, none, 2, true},
      {true, false, Send::Disconnect, {"QV_L3DIS"}, 0, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    // New tables for each case, so the row count covers this request alone.
    ASSERT_TRUE(table_fixtures::create_shared(dir.file("")));
    probe_log().clear();
    // Both flags are set every time because a request can change the bound flag: case 5 leaves it
    // true, and case 6 must start with it false.
    fw::set_sysmem(mem::kBridgeBound, Value(c.bound));
    fw::set_sysmem(mem::kBridgeOn, Value(c.on));
    fw::set_sysmem(mem::kTargetNames, Value::array({Value("T1"), Value("T2")}));
    switch (c.send) {
      case Send::Connect: fw::msg::QV_CCONNECT(); break;
      case Send::Veto: fw::msg::QV_CSV(Value("v")); break;
      case Send::Data: fw::msg::QV_CSD(Value("v")); break;
      case Send::Disconnect: fw::msg::QV_CDISCONNECT(); break;
    }
    EXPECT_EQ(probe_log(), c.calls) << "case " << n;
    EXPECT_EQ(msg_test::read_rows(dir.file("QV2.DBF")).size(), c.rows) << "case " << n;
    EXPECT_TRUE(fw_test::same(fw::sysmem(mem::kBridgeBound), Value(c.bound_after))) << "case " << n;
  }
  // No targets: nothing is asked or written.
  probe_log().clear();
  // The last case left the bound flag false, so with the on flag set QV_CSD would ask QV_SSAP
  // about each target; an empty list leaves the log empty.
  fw::set_sysmem(mem::kBridgeOn, Value(true));
  fw::set_sysmem(mem::kTargetNames, Value::array());
  fw::msg::QV_CSD(Value("v"));
  EXPECT_TRUE(probe_log().empty());
  EXPECT_EQ(error_codes(), std::vector<int>{});
}

}  // namespace
