// Vetoes, channels and connections: constructors, setters, the message modes
// of the shared constructors and the console reports.
#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/messaging/slots.h"
#include "platform/runtime/variables.h"
#include "tests/framework/messaging/messaging_support.h"

namespace {

using fw_test::same;
using rt::Value;
namespace veto = fw::veto;
namespace channel = fw::channel;
namespace connection = fw::connection;

// Gives each test a current server S1 with index 1, since records belong to a server; a server
// made later in a test gets index 2.
class Records : public msg_test::MessagingTest {
 protected:
  void SetUp() override {
    MessagingTest::SetUp();
    server("S1");
  }
};

TEST_F(Records, ConstructorsActOnlyInTheirMode) {
  struct Case {
    int mode;
    size_t vetoes, channels, connections;
  };
  // Mode 3 lets both the veto and the channel constructor through, mode 4 only the connection one,
  // and modes 0 and 2 none of the three.
  for (Case c : {Case{0, 0, 0, 0}, Case{2, 0, 0, 0}, Case{3, 1, 1, 0}, Case{4, 0, 0, 1}}) {
    // Starting the framework again empties the tables, so the counts expected are per case: mode 4
    // wants 0 vetoes although mode 3 just made one. The server has to be made again after it.
    fw::QV_ON();
    server("S1");
    mode(c.mode);
    fw::msg::QV_NEWVETO(Value("V"));
    fw::msg::QV_NEWCHANNEL(Value("C"));
    fw::msg::QV_NEWCONNECTION(Value("N"));
    EXPECT_EQ(size_of(fw::global::kVetoes), c.vetoes) << c.mode;
    EXPECT_EQ(size_of(fw::global::kChannels), c.channels) << c.mode;
    EXPECT_EQ(size_of(fw::global::kConnections), c.connections) << c.mode;
    EXPECT_TRUE(same(fw::QV_VETOSC(), Value(static_cast<double>(c.vetoes))));
    EXPECT_TRUE(same(fw::QV_CHC(), Value(static_cast<double>(c.channels))));
    EXPECT_TRUE(same(fw::QV_CONC(), Value(static_cast<double>(c.connections))));
  }
}

TEST_F(Records, NewRecordsAndTheirUnsetSlots) {
  mode(3);
  // The blanks around the name must survive, as the constructor stores it untrimmed. Id and server
  // are both 1 here, and the remaining four slots are empty values.
  fw::msg::QV_NEWVETO(Value(" Recv "));
  EXPECT_TRUE(same(global(fw::global::kVetoes).items()[0],
                   Value::array({Value(1), Value(1), Value(" Recv "), Value(), Value(), Value(), Value()})));
  mode(4);
  fw::msg::QV_NEWCONNECTION(Value("MYCON"));
  Value c = global(fw::global::kConnections).items()[0];
  // Unset connection slots hold the number 0, unlike the empty values of a veto. The loop relies
  // on the slot numbers from kType to kElectron being consecutive.
  for (int n = connection::kType; n <= connection::kElectron; ++n) EXPECT_TRUE(same(fw::slot(c, n), Value(0))) << n;
  // The target list starts as an empty array, ready for QV_CONSERVER to add to.
  EXPECT_TRUE(same(fw::slot(c, connection::kTargets), Value::array()));
}

// In mode 3 the code constructors create nothing and name the current veto.
TEST_F(Records, VetoModeOfTheCodeConstructors) {
  mode(3);
  fw::msg::QV_NEWVETO(Value("V"));
  fw::QV_NEWCIRCUIT(Value("C1"));
  fw::QV_NEWBRANCH(Value("B1"));
  fw::QV_MRESIS(Value("M"));
  // Checked before QV_NRESIS runs, because that call writes the same slot and replaces "M" with
  // "R1".
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kResistance), Value("M")));
  fw::QV_NRESIS(Value("R1"));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kCircuit), Value("C1")));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kBranch), Value("B1")));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kResistance), Value("R1")));
  EXPECT_EQ(size_of(fw::global::kCircuits), 0u);
  EXPECT_EQ(size_of(fw::global::kBranches), 0u);
  EXPECT_EQ(size_of(fw::global::kResistances), 0u);
  EXPECT_TRUE(same(fw::QV_CC(), Value(0)));
}

TEST_F(Records, SubshellNamesOfChannelsAndConnections) {
  channel("IN", "DATA", "K", "S");
  Value ch = global(fw::global::kChannels).items()[0];
  EXPECT_TRUE(same(fw::slot(ch, channel::kType), Value("Input")));
  EXPECT_TRUE(same(fw::slot(ch, channel::kAtom), Value("DATA")));
  EXPECT_TRUE(same(fw::slot(ch, channel::kShell), Value("K")));
  EXPECT_TRUE(same(fw::slot(ch, channel::kSubshell), Value("S")));
  // The same target given twice must be kept twice: the list is not reduced to distinct names.
  connection("MYCON", {"TCPIP", "TCPIP"});
  Value c = global(fw::global::kConnections).items()[0];
  EXPECT_TRUE(same(fw::slot(c, connection::kAtom), Value("DATA")));
  EXPECT_TRUE(same(fw::slot(c, connection::kShell), Value("K")));
  EXPECT_TRUE(same(fw::slot(c, connection::kSubshell), Value("P")));
  EXPECT_TRUE(same(fw::slot(c, connection::kElectron), Value("MYCON")));
  EXPECT_TRUE(same(fw::slot(c, connection::kTargets), Value::array({Value("TCPIP"), Value("TCPIP")})));
}

TEST_F(Records, ConsetWritesSlotFourPlusK) {
  mode(4);
  fw::msg::QV_NEWCONNECTION(Value("N"));
  // For example, k = 1 puts 10 into slot 5 and k = 8 puts 80 into slot 12, the electron name.
  for (int k = 1; k <= 8; ++k) fw::msg::QV_CONSET(Value(k * 10), Value(k));
  fw::msg::QV_CONSET(Value("x"), Value(9));  // past 8: nothing, the target list stays
  fw::msg::QV_CONSET(Value("x"), Value(0));
  // The type lies outside the eight slots, so setting it after the loop must leave their values as
  // they were.
  fw::msg::QV_CONTYPE(Value(1));
  for (int k = 1; k <= 8; ++k) EXPECT_TRUE(same(record_slot(fw::global::kConnections, 1, 4 + k), Value(k * 10))) << k;
  EXPECT_TRUE(same(record_slot(fw::global::kConnections, 1, connection::kType), Value(1)));
  EXPECT_TRUE(same(record_slot(fw::global::kConnections, 1, connection::kTargets), Value::array()));
}

// Each server's ids count from 1, and a setter changes the current server's
// last record only, whatever other servers appended since.
TEST_F(Records, SettersActOnTheCurrentServersLastRecord) {
  mode(3);
  // The server has no veto yet, so this call must not create one; V1 still has to become the first
  // record of the table.
  fw::msg::QV_VTYPE(Value("none yet"));
  fw::msg::QV_NEWVETO(Value("V1"));
  server("S2");
  mode(3);
  fw::msg::QV_NEWVETO(Value("V2"));
  fw::msg::QV_VTYPE(Value("second"));
  // V2 is now the last record of the whole table, but not of server 1. A setter that simply took
  // the table's last record would overwrite "second" with "first".
  select_server(1);
  fw::msg::QV_VTYPE(Value("first"));
  // The number passed to record_slot is the position in the table, not the id: positions 1 and 2
  // both hold id 1, because each server counts its own vetoes.
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kId), Value(1)));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 2, veto::kId), Value(1)));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kType), Value("first")));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 2, veto::kType), Value("second")));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 1, veto::kServer), Value(1)));
  EXPECT_TRUE(same(record_slot(fw::global::kVetoes, 2, veto::kServer), Value(2)));
}

TEST_F(Records, ConsoleReportsWordForWord) {
  // Switched on after SetUp has made S1, so the console holds only what the calls below report.
  rt::var_set(fw::global::kVisible, Value(true));
  mode(3);
  fw::msg::QV_NEWVETO(Value("DATA_ARRIVAL"));
  fw::msg::QV_NEWCHANNEL(Value("MY_INPUT_CHANNEL"));
  mode(4);
  fw::msg::QV_NEWCONNECTION(Value("MYCON"));
  fw::msg::QV_CONSERVER(Value("TCPIP"));  // setters write nothing
  std::vector<std::string> want = {
      " Creating New VETO...",       "", "", " VETO NAME       : DATA_ARRIVAL",
      " VETO ID         :          1", " Creating New CHANNEL...", "", "",
      " CHANNEL NAME       : MY_INPUT_CHANNEL", " CHANNEL ID         :          1",
      " Creating New CONNECTION...", "", "", " CONNECTION NAME       : MYCON",
      " CONNECTION ID         :          1"};
  std::vector<std::string> got;
  for (const auto& l : console().lines) got.push_back(l.text);
  // The whole output is compared, blank lines and the padding before each id included, so a change
  // in spacing or in the order of the reports fails here.
  EXPECT_EQ(got, want);
  // One key wait and one screen clear for each of the three constructors; QV_CONSERVER adds to
  // neither count.
  EXPECT_EQ(console().key_waits, 3);
  EXPECT_EQ(console().clears, 3);
  EXPECT_EQ(console().color, "BG+/RB");
}

// With QV_FLAG 1 and QV_FLAG2 1 a data constructor in mode 3 both appends its
// record and names the current channel.
TEST_F(Records, DataConstructorInVetoModeDoesBoth) {
  // The channel has to be made before the two flags change below. Those assignments replace the 4
  // and 3 set by mode() but leave the third flag at 3, which is what makes QV_NEWATOM do both
  // jobs.
  mode(3);
  fw::msg::QV_NEWCHANNEL(Value("IN"));
  rt::var_set(fw::global::kFlag, Value(1));
  rt::var_set(fw::global::kFlag2, Value(1));
  fw::QV_NEWATOM(Value("DATA"));
  EXPECT_EQ(size_of(fw::global::kAtoms), 1u);
  EXPECT_TRUE(same(record_slot(fw::global::kAtoms, 1, fw::atom::kName), Value("DATA")));
  EXPECT_TRUE(same(record_slot(fw::global::kChannels, 1, channel::kAtom), Value("DATA")));
  // A setter or mode part before the server made any record of its kind: nothing.
  server("S2");
  // This also puts the first two flags back to 4 and 3, so the QV_NEWSHELL calls below no longer
  // append data records.
  mode(4);
  fw::QV_NEWSHELL(Value("K"));
  fw::msg::QV_CONSERVER(Value("X"));
  mode(3);
  fw::QV_NEWSHELL(Value("K"));
  // Channel 1 belongs to S1 while S2 is current, so its shell must stay unset even though it is
  // the only channel in the table.
  EXPECT_TRUE(same(record_slot(fw::global::kChannels, 1, channel::kShell), Value()));
  EXPECT_EQ(size_of(fw::global::kConnections), 0u);
}

}  // namespace
