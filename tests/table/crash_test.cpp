// What a crash leaves behind: every write of a pack or an append is cut off in
// turn (nothing after it reaches the disk), and the table is then opened
// afresh and checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/table/os_file.h"
#include "platform/table/table.h"
#include "tests/table/test_support.h"

namespace {

using rt::Value;

// The writes that still reach the disk before the "crash"; shared by every
// file the engine opens while it is installed. -1: no crash. The write that
// crashes ends the operation (an exception); every write after it is lost.
struct CrashPoint {
  long left = -1;
  long writes = 0;
  bool crashed = false;
};
struct Crash {};

class CrashingFile final : public table::OsFile {
 public:
  CrashingFile(std::unique_ptr<table::OsFile> f, std::shared_ptr<CrashPoint> p) : m_f(std::move(f)), m_p(std::move(p)) {}
  long long read_at(uint64_t off, void* buf, size_t n) override { return m_f->read_at(off, buf, n); }
  bool write_at(uint64_t off, const void* buf, size_t n) override {
    ++m_p->writes;
    if (dead()) return true;  // the process is gone: nothing reaches the disk
    return m_f->write_at(off, buf, n);
  }
  uint64_t size() override { return m_f->size(); }
  bool truncate(uint64_t s) override {
    ++m_p->writes;
    return dead() || m_f->truncate(s);
  }
  bool flush() override { return m_f->flush(); }
  bool try_lock(uint64_t off, uint64_t len) override { return m_f->try_lock(off, len); }
  void unlock(uint64_t off, uint64_t len) override { m_f->unlock(off, len); }

 private:
  bool dead() {
    if (m_p->left < 0) return false;
    if (m_p->left == 0) {
      if (m_p->crashed) return true;
      m_p->crashed = true;
      throw Crash{};
    }
    --m_p->left;
    return false;
  }
  std::unique_ptr<table::OsFile> m_f;
  std::shared_ptr<CrashPoint> m_p;
};

struct CrashTest : ::testing::Test {
  table_test::TempDir dir;
  std::string path = dir.file("t.dbf");
  std::string good_dbf, good_dbt;
  void TearDown() override {
    table::set_file_wrapper({});
    table::close_all();
    rt::set_error_handler(Value());
  }
  // Records 1..8 with N = the number and a memo; 2, 3 and 6 marked deleted.
  void SetUp() override {
    ASSERT_TRUE(table::create(path, {{"N", 'N', 3}, {"M", 'M', 10}}));
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (int i = 1; i <= 8; ++i) {
      table::append_blank();
      table::field_set("N", Value(i));
      table::field_set("M", Value("memo " + std::to_string(i)));
      if (i == 2 || i == 3 || i == 6) table::delete_record();
    }
    table::close();
    good_dbf = table_test::read_bytes(path);
    good_dbt = table_test::read_bytes(dir.file("t.dbt"));
  }
  void restore() {
    table_test::write_bytes(path, good_dbf);
    table_test::write_bytes(dir.file("t.dbt"), good_dbt);
  }
  // Runs op with a crash after `left` writes; returns the writes it attempted.
  long run_crashing(long left, const std::function<void()>& op) {
    auto point = std::make_shared<CrashPoint>();
    point->left = left;
    table::set_file_wrapper([point](std::unique_ptr<table::OsFile> f) -> std::unique_ptr<table::OsFile> {
      return std::make_unique<CrashingFile>(std::move(f), point);
    });
    EXPECT_TRUE(table::open(path, table::Share::Exclusive));
    try {
      op();
      table::close();
    } catch (const Crash&) {
      table::close();  // what it would still write is lost
    }
    table::set_file_wrapper({});
    return point->writes;
  }
  // The records the table holds now, opened afresh: (N, memo, deleted).
  std::vector<std::tuple<int, std::string, bool>> records() {
    std::vector<std::tuple<int, std::string, bool>> out;
    table_test::RecordingHandler handler;
    EXPECT_TRUE(table::open(path, table::Share::Exclusive));
    for (table::go_top(); !table::at_end(); table::skip())
      out.emplace_back(static_cast<int>(table::field_get("N").number()), table::field_get("M").text(), table::deleted());
    table::close();
    EXPECT_TRUE(handler.errors.empty());
    return out;
  }
};

TEST_F(CrashTest, APackCutOffAtAnyWriteLeavesTheTableAsItWasOrPacked) {
  const auto before = records();
  ASSERT_EQ(before.size(), 8u);
  const long total = run_crashing(-1, [] { table::pack(); });
  ASSERT_GT(total, 3);
  const auto packed = records();
  ASSERT_EQ(packed.size(), 5u);
  for (int kept : {1, 4, 5, 7, 8}) EXPECT_EQ(std::count_if(packed.begin(), packed.end(), [&](const auto& r) {
              return std::get<0>(r) == kept && std::get<1>(r) == "memo " + std::to_string(kept) && !std::get<2>(r);
            }), 1) << kept;
  int old_seen = 0, new_seen = 0;
  for (long left = 0; left <= total; ++left) {
    restore();
    run_crashing(left, [] { table::pack(); });
    const auto now = records();
    EXPECT_TRUE(now == before || now == packed) << "crash after write " << left << ": " << now.size() << " records";
    old_seen += now == before;
    new_seen += now == packed;
    // The memo file is never written by a pack.
    EXPECT_EQ(table_test::read_bytes(dir.file("t.dbt")), good_dbt) << left;
    EXPECT_FALSE(std::filesystem::exists(path + ".jnl")) << left;
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);
}

TEST_F(CrashTest, AnAppendCutOffAtAnyWriteLeavesTheEarlierRecordsWhole) {
  auto append = [] {
    table::append_blank();
    table::field_set("N", Value(9));
    table::field_set("M", Value(std::string(1500, 'z')));
  };
  const long total = run_crashing(-1, append);
  ASSERT_GT(total, 2);
  for (long left = 0; left <= total; ++left) {
    restore();
    run_crashing(left, append);
    auto recs = records();
    ASSERT_GE(recs.size(), 8u) << left;
    ASSERT_LE(recs.size(), 9u) << left;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(std::get<0>(recs[static_cast<size_t>(i)]), i + 1) << left;
      EXPECT_EQ(std::get<1>(recs[static_cast<size_t>(i)]), "memo " + std::to_string(i + 1)) << left;
    }
    // Never a blank or half-set record: the new one whole or none.
    if (recs.size() == 9) {
      EXPECT_EQ(std::get<0>(recs[8]), 9) << left;
      EXPECT_EQ(std::get<1>(recs[8]), std::string(1500, 'z')) << left;
    }
  }
}

}  // namespace
