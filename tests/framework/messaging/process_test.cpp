// Servers in processes of their own on one shared folder: each test starts
// msg_peer processes at once and checks what they served by reading the
// message table and the receivers' logs back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/messaging/peer_process.h"
#include "tests/framework/messaging/table_rows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using msg_test::ended_well;
using msg_test::PeerProcess;
using msg_test::read_rows;
using msg_test::rtrim;
namespace fs = std::filesystem;

class Processes : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.emplace();
    dir = folder->path();
    ASSERT_TRUE(table_fixtures::create_shared(dir.string()));
  }
  void TearDown() override { folder.reset(); }

  std::unique_ptr<PeerProcess> receiver(const std::string& name, long rows, const std::string& option = "") {
    std::vector<std::string> args{"receive", dir.string(), name, std::to_string(rows)};
    if (!option.empty()) args.push_back(option.find('=') == std::string::npos ? "refuse=" + option : option);
    auto p = std::make_unique<PeerProcess>(args);
    EXPECT_TRUE(p->started());
    // Senders start once the receiver's first service step has taken the row count.
    EXPECT_TRUE(test_support::wait_for_file(dir / (name + ".ready"))) << p->what() << " did not get ready";
    return p;
  }

  std::unique_ptr<PeerProcess> sender(const std::string& name, const std::string& target, long count,
                                      std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"send", dir.string(), name, target, std::to_string(count)};
    args.insert(args.end(), extra.begin(), extra.end());
    auto p = std::make_unique<PeerProcess>(args);
    EXPECT_TRUE(p->started());
    return p;
  }

  std::vector<std::string> out_of(const std::string& name) {
    std::ifstream in(dir / (name + ".out"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::vector<msg_test::Row> rows() { return read_rows((dir / "QV2.DBF").string()); }

  std::optional<test_support::TempDir> folder;  // a fresh one for each SetUp
  fs::path dir;
};

TEST_F(Processes, ConnectDataVetoAndDisconnectServedInOrder) {
  auto r = receiver("R", 6);
  auto s = sender("S", "R", 3, {"veto=NAMED", "disconnect"});
  EXPECT_TRUE(ended_well(*s));
  EXPECT_TRUE(ended_well(*r));
  std::vector<std::string> want = {"connect S", "data",        "data",        "data",       "veto",
                                   "named",     "value S-1",   "value S-2",   "value S-3"};
  EXPECT_EQ(out_of("R"), want);
  auto t = rows();
  ASSERT_EQ(t.size(), 6u);
  std::string ops;
  for (const auto& row : t) ops += row["OP_CODE"];
  EXPECT_EQ(ops, "133324");
  EXPECT_EQ(t[0]["QV_R5"], "TRUE ");
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(t[i]["QV_R4"].substr(0, 10), "         1") << i;
  // Served rows are deleted; the disconnect deleted the connect row too.
  for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(t[i].deleted) << i;
  auto registry = read_rows((dir / "QV1.DBF").string());
  ASSERT_EQ(registry.size(), 2u);
}

// Three processes at once: the refused sender's later rows carry a
// connection number the receiver never accepted, and stay as they are.
TEST_F(Processes, RefusedSenderBesideAnAcceptedOne) {
  auto r = receiver("R", 6, "BAD");
  auto good = sender("GOOD", "R", 2);
  auto bad = sender("BAD", "R", 2);
  EXPECT_TRUE(ended_well(*good));
  EXPECT_TRUE(ended_well(*bad));
  EXPECT_TRUE(ended_well(*r));
  auto log = out_of("R");
  EXPECT_EQ(std::count(log.begin(), log.end(), "connect GOOD"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "connect BAD"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "data"), 2);
  std::vector<std::string> values;
  for (const auto& l : log)
    if (l.rfind("value ", 0) == 0) values.push_back(l);
  EXPECT_EQ(values, (std::vector<std::string>{"value GOOD-1", "value GOOD-2"}));
  auto t = rows();
  ASSERT_EQ(t.size(), 6u);
  for (const auto& row : t) {
    std::string from = rtrim(row["QV_R1"]);
    if (row["OP_CODE"] == "1") {
      EXPECT_EQ(row["QV_R5"], from == "GOOD" ? "TRUE " : "FALSE");
      EXPECT_FALSE(row.deleted);
    } else {
      EXPECT_EQ(row.deleted, from == "GOOD") << from;
      EXPECT_EQ(row["QV_R5"], "FALSE");
    }
  }
}

TEST_F(Processes, FirstServiceStepSkipsRowsAlreadyThere) {
  EXPECT_TRUE(ended_well(*sender("EARLY", "R", 1)));
  auto r = receiver("R", 4);
  EXPECT_TRUE(ended_well(*sender("LATE", "R", 1)));
  EXPECT_TRUE(ended_well(*r));
  EXPECT_EQ(out_of("R"), (std::vector<std::string>{"connect LATE", "data", "value LATE-1"}));
  auto t = rows();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0]["QV_R5"], "FALSE");
  EXPECT_FALSE(t[0].deleted);
  EXPECT_FALSE(t[1].deleted);
  EXPECT_TRUE(t[3].deleted);
}

// Four senders at once against one receiver: the locks are asked for again
// while another process holds them, so no row is lost or doubled.
TEST_F(Processes, FourSendersAtOnceLoseNothing) {
  constexpr int kSenders = 4, kEach = 250;
  auto r = receiver("R", kSenders * (kEach + 1));
  std::vector<std::unique_ptr<PeerProcess>> senders;
  for (int i = 1; i <= kSenders; ++i) senders.push_back(sender("S" + std::to_string(i), "R", kEach));
  for (auto& s : senders) EXPECT_TRUE(ended_well(*s));
  EXPECT_TRUE(ended_well(*r));
  std::map<std::string, int> received;
  for (const auto& l : out_of("R"))
    if (l.rfind("value ", 0) == 0) ++received[l.substr(6)];
  EXPECT_EQ(received.size(), static_cast<size_t>(kSenders * kEach));
  for (int s = 1; s <= kSenders; ++s)
    for (int i = 1; i <= kEach; ++i) {
      std::string v = "S" + std::to_string(s) + "-" + std::to_string(i);
      EXPECT_EQ(received[v], 1) << v;
    }
  auto t = rows();
  ASSERT_EQ(t.size(), static_cast<size_t>(kSenders * (kEach + 1)));
  size_t data = 0;
  for (const auto& row : t)
    if (row["OP_CODE"] == "3") {
      ++data;
      EXPECT_TRUE(row.deleted);
    }
  EXPECT_EQ(data, static_cast<size_t>(kSenders * kEach));
}

// A sender killed at any moment of its work (holding the file lock, between
// its append and the row's fields, between rows) leaves no lock behind and no
// row that stops the receiver: what it sent before is served in order, and a
// later sender's row is served after it.
TEST_F(Processes, SenderKilledAtAnyMomentStopsNothing) {
  for (int delay_ms : {0, 3, 10, 25, 60}) {
    SCOPED_TRACE("killed after " + std::to_string(delay_ms) + " ms");
    TearDown();
    SetUp();
    auto r = receiver("R", 0, "until=LATE-1");
    auto doomed = sender("GONE", "R", 100000);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    doomed->kill();
    doomed->wait();
    EXPECT_TRUE(ended_well(*sender("LATE", "R", 1)));
    ASSERT_TRUE(ended_well(*r));  // the next moments would each wait out the bound too
    std::vector<std::string> values;
    for (const auto& l : out_of("R"))
      if (l.rfind("value ", 0) == 0) values.push_back(l.substr(6));
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), "LATE-1");
    for (size_t i = 0; i + 1 < values.size(); ++i) EXPECT_EQ(values[i], "GONE-" + std::to_string(i + 1));
  }
}

}  // namespace
