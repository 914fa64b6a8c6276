// What reaches the files and the disk, and in what order: every write and
// flush the engine asks of its files is logged (table "dbf", memo "dbt",
// undo journal "undo"). A scan writes nothing; write_pending writes a held
// record and flushes nothing; a record written over goes through the undo
// journal; commit flushes the memo file before the held record is written,
// then the table and the journal, and flushes no file that was not written
// since.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "platform/table/os_file.h"
#include "platform/table/table.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;

class LoggedFile final : public table::OsFile {
 public:
  LoggedFile(std::unique_ptr<table::OsFile> f, std::string name, std::shared_ptr<std::vector<std::string>> log)
      : m_f(std::move(f)), m_name(std::move(name)), m_log(std::move(log)) {}
  long long read_at(uint64_t off, void* buf, size_t n) override { return m_f->read_at(off, buf, n); }
  bool write_at(uint64_t off, const void* buf, size_t n) override {
    m_log->push_back("write " + m_name);
    return m_f->write_at(off, buf, n);
  }
  uint64_t size() override { return m_f->size(); }
  bool truncate(uint64_t s) override {
    m_log->push_back("cut " + m_name);
    return m_f->truncate(s);
  }
  bool flush() override {
    m_log->push_back("flush " + m_name);
    return m_f->flush();
  }
  bool try_lock(uint64_t off, uint64_t len) override { return m_f->try_lock(off, len); }
  void unlock(uint64_t off, uint64_t len) override { m_f->unlock(off, len); }
  std::unique_ptr<table::FileView> map(uint64_t off, size_t n) override { return m_f->map(off, n); }

 private:
  std::unique_ptr<table::OsFile> m_f;
  std::string m_name;
  std::shared_ptr<std::vector<std::string>> m_log;
};

using Log = std::vector<std::string>;

struct DurabilityTest : ::testing::Test {
  table_test::TempDir dir;
  std::string path = dir.file("d.dbf");
  std::shared_ptr<Log> log = std::make_shared<Log>();

  // Records 1..20 with N and a memo; then opened with every file logged
  // (the table is opened first, its memo file second, the undo journal is
  // made at the first record written over).
  void SetUp() override {
    ASSERT_TRUE(table::create(path, {{"N", 'N', 5}, {"NAME", 'C', 20}, {"M", 'M', 10}}));
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (int n = 1; n <= 20; ++n) {
      table::append_blank();
      table::field_set("N", Value(n));
      table::field_set("M", Value("memo " + std::to_string(n)));
    }
    table::close();
    auto opened = std::make_shared<int>(0);
    table::set_file_wrapper([this, opened](std::unique_ptr<table::OsFile> f) -> std::unique_ptr<table::OsFile> {
      const char* names[] = {"dbf", "dbt", "undo"};
      return std::make_unique<LoggedFile>(std::move(f), names[std::min((*opened)++, 2)], log);
    });
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  }
  void TearDown() override {
    table::close_all();
    table::set_file_wrapper({});
  }
  // What happened during fn.
  Log during(const std::function<void()>& fn) {
    log->clear();
    fn();
    return *log;
  }
};

TEST_F(DurabilityTest, AScanWithAFilterWritesAndFlushesNothing) {
  EXPECT_EQ(during([] {
              table::set_filter(table_test::block([](const rt::ValueList&) {
                                  return Value(static_cast<long>(table::field_get("N").number()) % 3 == 0);
                                }),
                                "N % 3 = 0");
              long passed = 0;
              for (table::go_top(); !table::at_end(); table::skip()) passed += table::field_get("M").text() != "";
              EXPECT_EQ(passed, 6);
              table::go_to(7);
              table::field_get("NAME");
              table::write_pending();
              table::commit();
            }),
            Log{});
}

TEST_F(DurabilityTest, WritePendingWritesAHeldRecordAndFlushesNothing) {
  struct Case {
    const char* what;
    std::function<void()> change;
    Log writes;
  };
  const Case cases[] = {
      {"a changed record: its old bytes kept, the record, the old bytes let go",
       [] {
         table::go_to(4);
         table::field_set("NAME", Value("four"));
       },
       {"write undo", "write dbf", "write undo"}},
      {"an appended record: the record, then the count",
       [] {
         table::append_blank();
         table::field_set("N", Value(21));
       },
       {"write dbf", "write dbf"}},
      {"nothing changed: nothing", [] { table::go_to(5); }, {}},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(during([] { table::write_pending(); }), c.writes) << c.what;
    EXPECT_EQ(during([] { table::write_pending(); }), Log{}) << c.what << ", written already";
  }
}

TEST_F(DurabilityTest, CommitFlushesTheMemoFirstThenWritesAndFlushesTheTableOnce) {
  // A save: a new record with a memo, committed as the box shows.
  table::append_blank();
  table::field_set("N", Value(21));
  EXPECT_EQ(during([] { table::field_set("M", Value("the subject")); }), (Log{"write dbt", "write dbt"}))
      << "the memo's text and the memo file's next free block";
  EXPECT_EQ(during([] { table::commit(); }), (Log{"flush dbt", "write dbf", "write dbf", "flush dbf"}));
  EXPECT_EQ(during([] { table::commit(); }), Log{}) << "nothing written since: no flush";
  // Set after the box: written when the handler returns, not flushed.
  table::field_set("NAME", Value("after the box"));
  const Log rewrite = {"write undo", "write dbf", "write undo"};
  EXPECT_EQ(during([] { table::write_pending(); }), rewrite);
  // The next save without a memo flushes that write and its own, the table
  // and the journal.
  table::go_to(3);
  table::field_set("NAME", Value("three"));
  Log saved = rewrite;
  saved.insert(saved.end(), {"flush dbf", "flush undo"});
  EXPECT_EQ(during([] { table::commit(); }), saved);
  table::close();
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  ASSERT_EQ(table::record_count(), 21);
  table::go_to(21);
  EXPECT_EQ(table::field_get("M").text(), "the subject");
  EXPECT_EQ(rt::trim_end(table::field_get("NAME").text()), "after the box");
  table::go_to(3);
  EXPECT_EQ(rt::trim_end(table::field_get("NAME").text()), "three");
}

}  // namespace
