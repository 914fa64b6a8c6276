// A real process killed (SIGKILL) at random moments while it packs or appends
// again and again: after every kill the table, opened afresh, is the table of
// some whole number of finished operations, memo file included: never a mix,
// a lost or doubled letter, or a blank or half-set appended record.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>
#include <tuple>

#include "platform/table/table.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;

constexpr int kKillsEach = 120;

std::string memo_of(long n) { return "memo " + std::to_string(n) + std::string(static_cast<size_t>(n % 900), 'x'); }

// A letter as read back: N, name, memo, deleted.
using Letter = std::tuple<long, std::string, std::string, bool>;
Letter letter(long n, bool deleted = false) {
  std::string name = "letter " + std::to_string(n);
  name.resize(20, ' ');
  return {n, name, memo_of(n), deleted};
}

struct KillTest : ::testing::Test {
  table_test::TempDir dir;
  std::string path = dir.file("k.dbf");
  std::string baseline_dbf, baseline_dbt;
  std::mt19937 random{std::random_device{}()};

  void TearDown() override {
    table::close_all();
    rt::set_error_handler(Value());
  }
  // Letters 1..count.
  void make_baseline(long count) {
    ASSERT_TRUE(table::create(path, {{"N", 'N', 7}, {"NAME", 'C', 20}, {"M", 'M', 10}}));
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (long n = 1; n <= count; ++n) {
      table::append_blank();
      table::field_set("N", Value(static_cast<double>(n)));
      table::field_set("NAME", Value("letter " + std::to_string(n)));
      table::field_set("M", Value(memo_of(n)));
    }
    table::close();
    baseline_dbf = table_test::read_bytes(path);
    baseline_dbt = table_test::read_bytes(dir.file("k.dbt"));
  }
  void restore() {
    table_test::write_bytes(path, baseline_dbf);
    table_test::write_bytes(dir.file("k.dbt"), baseline_dbt);
  }
  // Starts the helper, lets it work for a random moment after it holds the
  // table, and kills it.
  void run_and_kill(const std::vector<std::string>& args, const std::string& ready, int most_ms) {
    std::filesystem::remove(ready);
    table_test::Helper helper(args);
    ASSERT_TRUE(table_test::wait_for_file(ready));
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, most_ms * 1000)(random)));
    // Killed, not ended: the helper works until it is stopped.
    ASSERT_TRUE(helper.kill()) << "the helper ended by itself";
  }
  // Every letter of the table, opened afresh; no error may be raised.
  std::vector<Letter> letters() {
    std::vector<Letter> out;
    table_test::RecordingHandler handler;
    EXPECT_TRUE(table::open(path, table::Share::Exclusive));
    for (table::go_top(); !table::at_end(); table::skip())
      out.emplace_back(static_cast<long>(table::field_get("N").number()), table::field_get("NAME").text(),
                       table::field_get("M").text(), table::deleted());
    table::close();
    for (const auto& e : handler.errors) ADD_FAILURE() << e->description.text() << " " << e->filename;
    return out;
  }
};

TEST_F(KillTest, APackKilledAnywhereLeavesTheTableBeforeOrAfterIt) {
  const long kCount = 4000;
  make_baseline(kCount);
  const std::string ready = dir.file("pack.ready");
  int with_journal = 0, sealed = 0, marked_only = 0, packs_done = 0;
  for (int kill = 0; kill < kKillsEach; ++kill) {
    restore();
    run_and_kill({"pack-loop", path, ready}, ready, 25);
    if (std::filesystem::exists(path + ".jnl")) {
      ++with_journal;
      // rolled forward: a head, and the table says its pack is under way
      sealed +=
          table_test::read_bytes(path + ".jnl").substr(0, 8) == "DBFPACK3" && table_test::read_bytes(path)[14] != 0;
    }
    const std::vector<Letter> now = letters();
    // k packs done: letters 3 .. k+2 are gone; letter k+3 may be marked
    // deleted (its pack not begun or thrown away).
    ASSERT_GE(now.size(), 2u);
    const long k = kCount - static_cast<long>(now.size());
    bool marked = std::get<3>(now[2]);
    std::vector<Letter> expected = {letter(1), letter(2)};
    for (long n = k + 3; n <= kCount; ++n) expected.push_back(letter(n, marked && n == k + 3));
    ASSERT_EQ(now, expected) << "kill " << kill << " after " << k << " packs";
    marked_only += marked;
    packs_done += static_cast<int>(k);
    EXPECT_FALSE(std::filesystem::exists(path + ".jnl")) << kill;
  }
  std::cout << "pack: " << kKillsEach << " kills, " << with_journal << " inside a pack's journal (" << sealed << " of them rolled forward), " << marked_only
            << " between the mark and the pack, " << packs_done << " packs finished\n";
  // Some kills must land inside a pack, or this test proves nothing.
  EXPECT_GT(with_journal, 0);
}

TEST_F(KillTest, AnAppendKilledAnywhereLeavesEveryLetterWholeOrAbsent) {
  const long kCount = 50;
  make_baseline(kCount);
  const std::string ready = dir.file("append.ready");
  long appended = 0;
  int none = 0;
  for (int kill = 0; kill < kKillsEach; ++kill) {
    restore();
    run_and_kill({"append-loop", path, std::to_string(kCount + 1), ready}, ready, 15);
    const std::vector<Letter> now = letters();
    ASSERT_GE(now.size(), static_cast<size_t>(kCount));
    std::vector<Letter> expected;
    for (long n = 1; n <= static_cast<long>(now.size()); ++n) expected.push_back(letter(n));
    ASSERT_EQ(now, expected) << "kill " << kill;
    appended += static_cast<long>(now.size()) - kCount;
    none += now.size() == static_cast<size_t>(kCount);
  }
  std::cout << "append: " << kKillsEach << " kills, " << appended << " letters appended whole, " << none
            << " kills before the first one was written\n";
}

}  // namespace
