// What a crash leaves behind: every write of a pack or an append is cut off in
// turn (nothing after it reaches the disk), and the table is then opened
// afresh and checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/runtime/text.h"
#include "platform/table/os_file.h"
#include "platform/table/table.h"
#include "tests/platform/table/cut_off.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;

using table_test::run_cut_off;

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
  long run_crashing(long left, const std::function<void()>& op, table_test::Cut cut = table_test::Cut::Whole) {
    return run_cut_off(path, left, op, cut);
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

TEST_F(CrashTest, RecordsWrittenOverAndCutOffAtAnyWriteAreEachOldOrNew) {
  // Two letters changed in place, the second one's memo too; then a third
  // marked deleted.
  auto change = [] {
    table::go_to(4);
    table::field_set("N", Value(40));
    table::go_to(5);
    table::field_set("N", Value(50));
    table::field_set("M", Value("memo fifty"));
    table::go_to(7);
    table::delete_record();
    table::go_top();
  };
  const auto before = records();
  const long total = run_crashing(-1, change);
  const auto after = records();
  ASSERT_NE(before, after);
  ASSERT_GT(total, 3);
  for (auto cut : {table_test::Cut::Whole, table_test::Cut::Torn}) {
    for (long left = 0; left <= total; ++left) {
      restore();
      run_crashing(left, change, cut);
      const auto now = records();
      ASSERT_EQ(now.size(), before.size()) << left;
      for (size_t i = 0; i < now.size(); ++i)
        EXPECT_TRUE(now[i] == before[i] || now[i] == after[i])
            << "record " << i + 1 << " after write " << left << (cut == table_test::Cut::Torn ? ", torn" : "") << ": "
            << std::get<0>(now[i]) << " '" << std::get<1>(now[i]) << "'";
      EXPECT_FALSE(std::filesystem::exists(path + ".undo")) << left;
    }
  }
}

TEST_F(CrashTest, AnUndoJournalOfAnotherTableIsRefusedWithNothingWritten) {
  // A rewrite cut off after its old record went into the journal.
  run_crashing(1, [] {
    table::go_to(4);
    table::field_set("N", Value(40));
    table::go_top();
  });
  ASSERT_TRUE(std::filesystem::exists(path + ".undo"));
  const std::string journal = table_test::read_bytes(path + ".undo");
  // The same journal beside a table of another layout.
  const std::string other = dir.file("o.dbf");
  ASSERT_TRUE(table::create(other, {{"N", 'N', 5}}));
  ASSERT_TRUE(table::open(other, table::Share::Exclusive));
  for (int i = 0; i < 8; ++i) table::append_blank();
  table::close();
  const std::string other_bytes = table_test::read_bytes(other);
  table_test::write_bytes(other + ".undo", journal);
  {
    table_test::RecordingHandler handler;
    EXPECT_FALSE(table::open(other, table::Share::Exclusive));
    ASSERT_EQ(handler.errors.size(), 1u);
    EXPECT_EQ(handler.last().gencode, rt::kErrDamaged);
    EXPECT_EQ(handler.last().filename, other + ".undo");
  }
  EXPECT_EQ(table_test::read_bytes(other), other_bytes);
  EXPECT_EQ(table_test::read_bytes(other + ".undo"), journal);
  // Beside its own table it puts the old record back and goes.
  EXPECT_EQ(std::get<0>(records()[3]), 4);
  EXPECT_FALSE(std::filesystem::exists(path + ".undo"));
}

}  // namespace

namespace {

// A pack that moves its records in several blocks, cut off after each of its
// writes in turn: the next open finishes it (the blocks after the cut too) or
// finds the table untouched.
TEST(CrashTestBlocks, APackOfManyBlocksCutOffAnywhereIsFinishedOrUndone) {
  table_test::TempDir dir;
  const std::string path = dir.file("big.dbf");
  std::vector<table::FieldSpec> fields = {{"N", 'N', 5}, {"M", 'M', 10}};
  for (int i = 0; i < 15; ++i) fields.push_back({"F" + std::to_string(i), 'C', 254});
  ASSERT_TRUE(table::create(path, fields));
  const int kCount = 2600;  // about 3,800 bytes a record: three blocks of 4 MB
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  for (int n = 1; n <= kCount; ++n) {
    table::append_blank();
    table::field_set("N", Value(n));
    table::field_set("F14", Value("tail " + std::to_string(n)));
    if (n % 50 == 0) table::field_set("M", Value("memo " + std::to_string(n)));
    if (n == 3 || n % 7 == 0) table::delete_record();
  }
  table::close();
  const std::string good_dbf = table_test::read_bytes(path), good_dbt = table_test::read_bytes(dir.file("big.dbt"));
  // (N, F14, memo, deleted) of every record, opened afresh.
  auto records = [&] {
    std::vector<std::tuple<int, std::string, std::string, bool>> out;
    table_test::RecordingHandler handler;
    EXPECT_TRUE(table::open(path, table::Share::Exclusive));
    for (table::go_top(); !table::at_end(); table::skip())
      out.emplace_back(static_cast<int>(table::field_get("N").number()), rt::trim(table::field_get("F14").text()),
                       table::field_get("M").text(), table::deleted());
    table::close();
    EXPECT_TRUE(handler.errors.empty());
    return out;
  };
  auto crash_after = [&](long left) { return run_cut_off(path, left, [] { table::pack(); }); };
  const auto before = records();
  const long total = crash_after(-1);
  const auto packed = records();
  ASSERT_EQ(packed.size(), static_cast<size_t>(kCount - 1 - kCount / 7));
  ASSERT_GT(total, 8);  // the blocks, their journal heads, the end
  int old_seen = 0, new_seen = 0;
  for (long left = 0; left <= total; ++left) {
    table_test::write_bytes(path, good_dbf);
    table_test::write_bytes(dir.file("big.dbt"), good_dbt);
    crash_after(left);
    const auto now = records();
    EXPECT_TRUE(now == before || now == packed) << "crash after write " << left << ": " << now.size() << " records";
    old_seen += now == before;
    new_seen += now == packed;
    EXPECT_FALSE(std::filesystem::exists(path + ".jnl")) << left;
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 2);  // finished by the next open from several places
  table::close_all();
  rt::set_error_handler(Value());
}

}  // namespace
