// Two processes on one table: the sharing violation of an exclusive open,
// file, record and append locks, and appends from two writers at once.
#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/errors.h"
#include "platform/table/table.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;
using table_test::Helper;
using table_test::RecordingHandler;
using table_test::TempDir;

struct LocksTest : ::testing::Test {
  TempDir dir;
  std::string path;
  // Leaves three blank records on disk and the table closed, so each test picks its own share
  // mode, counts start at 3 and the first record a test adds is number 4.
  void SetUp() override {
    path = dir.file("QV2.DBF");
    std::string fault;
    ASSERT_TRUE(table::create(path, {{"WHO", 'C', 4}, {"SEQ", 'N', 6}}, &fault)) << fault;
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (int i = 0; i < 3; ++i) table::append_blank();
    table::close_all();
  }
  void TearDown() override {
    table::close_all();
    rt::set_error_handler(Value());
  }
  // A helper holding `what` on the table until released.
  struct Held {
    LocksTest& t;
    std::string ready, release;
    std::unique_ptr<Helper> helper;
    // Waits for the ready file, which the helper writes only once it has the table or lock, so the
    // test's own tries cannot run ahead of it. The tag keeps the signal files of one holder apart
    // from another's.
    Held(LocksTest& test, const std::string& share, const std::string& what, const std::string& tag)
        : t(test), ready(test.dir.file(tag + ".ready")), release(test.dir.file(tag + ".release")) {
      helper = std::make_unique<Helper>(std::vector<std::string>{"hold", t.path, share, what, ready, release});
      EXPECT_TRUE(table_test::wait_for_file(ready)) << "helper did not get " << what;
    }
    // Returns the helper's exit code after it has ended, so its locks are gone by then. 0 means it
    // got what it asked for, 2 that the open failed, 3 that the lock was refused.
    int done() {
      table_test::touch(release);
      return helper->wait();
    }
    // Covers a test that leaves early through a failed ASSERT. The helper member is destroyed
    // after this body and waits for the process, which without the release file would sit out its
    // own two-minute wait.
    ~Held() {
      table_test::touch(release);
    }
  };
};

TEST_F(LocksTest, AnExclusiveOpenKeepsOtherProcessesOut) {
  {
    Held held(*this, "exclusive", "none", "x");
    RecordingHandler handler;
    // Cleared first, so that the true seen after the first refused open comes from that open.
    table::set_network_error(false);
    for (table::Share share : {table::Share::Shared, table::Share::Exclusive}) {
      EXPECT_FALSE(table::open(path, share));
      ASSERT_FALSE(handler.errors.empty());
      const rt::ErrorObject& e = handler.last();
      EXPECT_EQ(e.gencode, rt::kErrOpen);
      EXPECT_EQ(e.oscode, 32);
      EXPECT_TRUE(e.candefault);
      EXPECT_EQ(e.subsystem.text(), "DBFDRV");
      EXPECT_EQ(e.filename, path);
      EXPECT_TRUE(table::network_error());
    }
    EXPECT_EQ(held.done(), 0);
  }
  // Once the holder has gone, the table opens.
  EXPECT_TRUE(table::open(path, table::Share::Exclusive));
  table::close();
  // And the other way round: this process holds it, the helper is kept out.
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  // try-open exits with the OS code of the error raised in the helper, here 32 for the sharing
  // violation.
  EXPECT_EQ(table_test::run_helper({"try-open", path, "shared"}), 32);
  table::close();
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  EXPECT_EQ(table_test::run_helper({"try-open", path, "shared"}), 0);
  // A shared holder admits another shared open but still refuses an exclusive one.
  EXPECT_EQ(table_test::run_helper({"try-open", path, "exclusive"}), 32);
}

TEST_F(LocksTest, AFileLockHeldElsewhereRefusesFileAndRecordLocks) {
  Held held(*this, "shared", "file", "f");
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  table::go_to(2);
  EXPECT_FALSE(table::lock_file());
  EXPECT_FALSE(table::lock_record());
  EXPECT_EQ(held.done(), 0);
  EXPECT_TRUE(table::lock_file());
  EXPECT_TRUE(table::lock_record());  // covered by the file lock
  // Drops the file lock, so the next record lock is taken without its cover.
  table::unlock_all();
  EXPECT_TRUE(table::lock_record());
}

TEST_F(LocksTest, ARecordLockHeldElsewhereRefusesThatRecordAndTheFileLock) {
  Held held(*this, "shared", "record:2", "r");
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  table::go_to(2);
  EXPECT_FALSE(table::lock_record());
  table::go_to(3);
  EXPECT_TRUE(table::lock_record());
  table::go_to(1);
  EXPECT_TRUE(table::lock_record());  // releases the lock of record 3
  // This process holds only record 1, but the helper's lock on record 2 is enough to refuse the
  // whole file.
  EXPECT_FALSE(table::lock_file());
  EXPECT_EQ(held.done(), 0);
  EXPECT_TRUE(table::lock_file());
}

TEST_F(LocksTest, ARefusedAppendLockRaisesCode40) {
  // The helper locks just the append byte through the OS file layer, so the shared open below
  // succeeds and only the append is refused.
  Held held(*this, "shared", "append", "a");
  RecordingHandler handler;
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  table::set_network_error(false);
  EXPECT_FALSE(table::append_blank());
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.last().gencode, rt::kErrAppendLock);
  EXPECT_TRUE(handler.last().candefault);
  EXPECT_EQ(handler.last().subsystem.text(), "DBFDRV");
  EXPECT_TRUE(table::network_error());
  // The refused append must leave no record behind.
  EXPECT_EQ(table::record_count(), 3);
  EXPECT_EQ(held.done(), 0);
  EXPECT_TRUE(table::append_blank());
  // The flag was true just above, so the successful append is what cleared it.
  EXPECT_FALSE(table::network_error());
  EXPECT_EQ(table::record_count(), 4);
}

TEST_F(LocksTest, TwoWritersAppendingAtOnceLoseNothing) {
  const int kEach = 150;
  {
    // Each writer retries the file lock every millisecond, then appends, fills, commits and
    // unlocks one record at a time, so the two can interleave.
    Helper a({"append", path, "A", std::to_string(kEach)});
    Helper b({"append", path, "B", std::to_string(kEach)});
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);
  }
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  EXPECT_EQ(table::record_count(), 3 + 2 * kEach);
  std::set<std::string> seen;
  // Starts past the three blank records, whose WHO would match neither writer.
  for (table::go_to(4); !table::at_end(); table::skip()) {
    std::string who = table::field_get("WHO").text();
    long seq = static_cast<long>(table::field_get("SEQ").number());
    EXPECT_TRUE(who == "A   " || who == "B   ") << who;
    // A repeated key such as "A   1" makes insert report false, which exposes a record written
    // twice. With 2 * 150 = 300 distinct keys at the end, none is missing either.
    EXPECT_TRUE(seen.insert(who + std::to_string(seq)).second) << who << seq;
  }
  EXPECT_EQ(seen.size(), 2u * kEach);
}

TEST_F(LocksTest, ASharedReaderSeesRecordsAppendedElsewhere) {
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  EXPECT_EQ(table::record_count(), 3);
  EXPECT_EQ(table_test::run_helper({"append", path, "C", "2"}), 0);
  // The table stays open throughout, so 3 + 2 = 5 shows the count follows the file and is not
  // fixed at open.
  EXPECT_EQ(table::record_count(), 5);
  table::go_to(5);
  EXPECT_EQ(table::field_get("WHO").text(), "C   ");
  EXPECT_EQ(table::field_get("SEQ").number(), 2);
}

}  // namespace
