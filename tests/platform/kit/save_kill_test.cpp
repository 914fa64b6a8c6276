// A real process that saves letters as the register does (save_helper), ended
// hard (SIGKILL, TerminateProcess) at random moments: every letter whose box
// had shown is in the reopened table once, with every field set before its
// box, and the new letter's department once its handler had returned; no
// record is blank, torn or there twice.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "platform/table/table.h"
#include "tests/platform/kit/saved_letters.h"
#include "tests/platform/table/test_support.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using saved_letters::Fields;

#ifdef _WIN32
constexpr int kKills = 60;  // each start of a process costs more under Wine
#else
constexpr int kKills = 100;
#endif
constexpr int kMostMs = 40;  // a save with its flush and box takes a few

// The last save whose box showed and the last whose handler returned, from
// the helper's log (a line cut off by the kill does not count).
struct Progress {
  long boxed = 0, done = 0;
};
Progress progress_of(const std::string& log) {
  Progress p;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof()) break;  // no line end: cut off
    std::istringstream words(line);
    std::string what;
    long n = 0;
    if (!(words >> what >> n)) continue;
    (what == "box" ? p.boxed : p.done) = n;
  }
  return p;
}

// A letter as the table should hold it after save `version` (0: as
// registered): the fields set before the box, and those kept or set after.
Fields expected(long n, long version, bool with_department) {
  Fields f = saved_letters::before_box(n, version);
  if (version == 0)
    f.emplace_back("LETDEP", with_department ? saved_letters::department(n, 0) : rt::Value(std::string()));
  else f.emplace_back("RECCODE", rt::Value(static_cast<double>(n)));  // kept by an edit
  f.emplace_back("LETMAN", rt::Value(std::string()));
  return f;
}

// The current record holds these fields.
bool holds(const Fields& fields) { return saved_letters::read_back(fields) == saved_letters::shown(fields); }

struct SaveKillTest : ::testing::Test {
  table_test::TempDir dir;
  std::string path = dir.file("mydata.dbf");
  std::string baseline_dbf, baseline_dbt;
  std::mt19937 random{std::random_device{}()};

  void TearDown() override { table::close_all(); }

  // The register's table with letters 1..count as registered.
  void make_baseline(long count) {
    ASSERT_TRUE(table_fixtures::create_register(dir.path().string()));
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (long n = 1; n <= count; ++n) {
      table::append_blank();
      for (const auto& [name, value] : expected(n, 0, true)) table::field_set(name, value);
    }
    table::close();
    baseline_dbf = table_test::read_bytes(path);
    baseline_dbt = table_test::read_bytes(dir.file("mydata.dbt"));
  }

  // Starts the helper on the baseline, lets it save for a random moment
  // after its first box, ends it hard and returns its progress.
  Progress run_and_kill(const std::vector<std::string>& args) {
    table_test::write_bytes(path, baseline_dbf);
    table_test::write_bytes(dir.file("mydata.dbt"), baseline_dbt);
    std::filesystem::remove(dir.file("saves.log"));
    std::filesystem::remove(dir.file("ready"));
    table_test::Helper helper(args, LR_SAVE_HELPER);
    EXPECT_TRUE(table_test::wait_for_file(dir.file("ready"))) << "the helper showed no box";
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, kMostMs * 1000)(random)));
    EXPECT_TRUE(helper.kill()) << "the helper ended by itself";
    return progress_of(table_test::read_bytes(dir.file("saves.log")));
  }

  // Opens the table afresh; no error may be raised.
  struct Reopened {
    table_test::RecordingHandler handler;
    explicit Reopened(const std::string& path) { EXPECT_TRUE(table::open(path, table::Share::Exclusive)); }
    ~Reopened() {
      table::close();
      for (const auto& e : handler.errors) ADD_FAILURE() << e->description.text() << " " << e->filename;
    }
  };
};

TEST_F(SaveKillTest, EveryLetterWhoseBoxShowedIsThereOnceAndWhole) {
  make_baseline(0);
  int in_box = 0, after_handler = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const Progress p = run_and_kill({"new", dir.path().string()});
    ASSERT_GE(p.boxed, 1) << kill;
    Reopened table_now(path);
    const long count = table::record_count();
    // The letter of the last box is there; the next one only when the kill
    // came between its flush and its line in the log.
    ASSERT_TRUE(count == p.boxed || count == p.boxed + 1)
        << "kill " << kill << ": " << count << " letters, box " << p.boxed;
    for (long n = 1; n <= count; ++n) {
      table::go_to(n);
      ASSERT_FALSE(table::deleted()) << n;
      // The department is set after the box: there once the handler returned.
      bool handled = n <= p.done || n < count;
      Fields whole = expected(n, 0, true);
      if (!handled && !holds(whole)) whole = expected(n, 0, false);
      ASSERT_EQ(saved_letters::read_back(whole), saved_letters::shown(whole))
          << "kill " << kill << ", letter " << n << " of " << count << " (box " << p.boxed << ", done " << p.done
          << ")";
    }
    in_box += p.done < p.boxed;
    after_handler += p.done == p.boxed;
  }
  std::cout << "new letters: " << kKills << " kills, " << in_box << " with a box showing or its handler running, "
            << after_handler << " after the handler had returned\n";
  // Kills must land on both sides of the handler's end, or this test proves little.
  EXPECT_GT(in_box, 0);
  EXPECT_GT(after_handler, 0);
}

TEST_F(SaveKillTest, EveryEditWhoseBoxShowedIsThereAndNoLetterIsAMixOfTwo) {
  const long kLetters = 8;
  make_baseline(kLetters);
  int in_box = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const Progress p = run_and_kill({"edit", dir.path().string(), std::to_string(kLetters)});
    ASSERT_GE(p.boxed, 1) << kill;
    Reopened table_now(path);
    ASSERT_EQ(table::record_count(), kLetters) << kill;
    for (long n = 1; n <= kLetters; ++n) {
      // The last edit of this letter whose box showed (0: none), or the next
      // one when it was flushed before the kill but not yet logged.
      long last = 0;
      for (long v = 1; v <= p.boxed; ++v)
        if (saved_letters::edited_record(v, kLetters) == n) last = v;
      const long next = p.boxed + 1;
      table::go_to(n);
      Fields at_last = expected(n, last, true);
      if (saved_letters::edited_record(next, kLetters) == n && !holds(at_last)) at_last = expected(n, next, true);
      ASSERT_EQ(saved_letters::read_back(at_last), saved_letters::shown(at_last))
          << "kill " << kill << ", letter " << n << " (box " << p.boxed << ")";
    }
    in_box += p.done < p.boxed;
  }
  std::cout << "edits: " << kKills << " kills, " << in_box << " with a box showing\n";
  EXPECT_GT(in_box, 0);
}

}  // namespace
