// The table engine on real files in a temporary folder: format, work areas,
// movement with a filter, fields, append, delete and pack, open failures.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/text.h"
#include "platform/table/dbf_format.h"
#include "platform/table/os_file.h"
#include "platform/table/table.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;
using table_test::RecordingHandler;
using table_test::TempDir;

// One field of each kind in use. The widths add up to 44 bytes, 45 with the deletion mark in
// front, and the byte test below spells out a record in this order, so a change here must be
// carried over there.
const std::vector<table::FieldSpec> kAllKinds = {
    {"NAME", 'C', 8}, {"AMOUNT", 'N', 8, 2}, {"RATE", 'F', 6, 1}, {"DONE", 'L', 1},
    {"DAY", 'D', 8},  {"NOTES", 'M', 10},    {"COUNT", 'N', 3},
};

// The engine's work areas and the error handler are global, so each test has to hand them back
// clean. TearDown runs before the members are destroyed, which means the tables let go of their
// files before the folder goes.
struct TableTest : ::testing::Test {
  TempDir dir;
  void TearDown() override {
    table::close_all();
    rt::set_error_handler(Value());
  }
  std::string make(const std::string& name, const std::vector<table::FieldSpec>& fields = kAllKinds) {
    std::string path = dir.file(name);
    std::string fault;
    // A failed create is reported with its fault text but does not stop the test; the path is
    // returned either way.
    EXPECT_TRUE(table::create(path, fields, &fault)) << fault;
    return path;
  }
  // A table of n records whose COUNT is the record number.
  std::string numbered(int n) {
    // A record here is 1 + 5 + 3 = 9 bytes. The table stays open in the current area for exclusive
    // use, standing on record n, so callers move to where they want to start.
    std::string path = make("numbers.dbf", {{"COUNT", 'N', 5}, {"TAG", 'C', 3}});
    EXPECT_TRUE(table::open(path, table::Share::Exclusive));
    for (int i = 1; i <= n; ++i) {
      table::append_blank();
      table::field_set("COUNT", Value(i));
      // TAG is three wide, so "even" is stored as "eve" while "odd" fits whole. Later tests
      // compare against "eve".
      table::field_set("TAG", Value(i % 2 == 0 ? "even" : "odd"));
    }
    return path;
  }
};

TEST_F(TableTest, ValuesSurviveCloseAndReopen) {
  std::string path = make("kinds.dbf");
  // The memo is 2003 characters long, and its different ending shows up a text that was cut short.
  std::string long_memo(2000, 'x');
  long_memo += "end";
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  ASSERT_TRUE(table::append_blank());
  table::field_set("NAME", Value("much too long"));
  table::field_set("AMOUNT", Value(12.5));
  table::field_set("RATE", Value(-3.26));
  table::field_set("DONE", Value(true));
  // The lower-case name shows that field lookup ignores case, and the leap day that the date
  // survives as it is.
  table::field_set("day", Value(table::dbf::date_of(2024, 2, 29)));
  table::field_set("NOTES", Value(long_memo));
  table::field_set("COUNT", Value(7));
  // The second record gets only a NAME, so its other fields show what a blank record reads as
  // after reopening.
  ASSERT_TRUE(table::append_blank());
  table::field_set("NAME", Value("ab"));
  table::close();

  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  EXPECT_EQ(table::record_count(), 2);
  EXPECT_EQ(table::record_number(), 1);
  // Character fields are cut to their width when too long and filled with blanks when short, so
  // "ab" below comes back eight characters long. Memo texts come back at their own length.
  EXPECT_EQ(table::field_get("NAME").text(), "much too");
  EXPECT_EQ(table::field_get("AMOUNT").number(), 12.5);
  EXPECT_EQ(table::field_get("RATE").number(), -3.3);  // written with one decimal
  EXPECT_TRUE(table::field_get("DONE").logical());
  EXPECT_EQ(table::field_get("DAY").date(), table::dbf::date_of(2024, 2, 29));
  EXPECT_EQ(table::field_get("NOTES").text(), long_memo);
  EXPECT_EQ(table::field_get("COUNT").number(), 7);
  table::skip();
  EXPECT_EQ(table::field_get("NAME").text(), "ab      ");
  EXPECT_EQ(table::field_get("NOTES").text(), "");
  EXPECT_FALSE(table::field_get("DONE").logical());
  EXPECT_TRUE(table::field_get("DAY").date().empty());
  table::close();

  // The bytes as other dBASE readers expect them.
  std::string bytes = table_test::read_bytes(path);
  ASSERT_GE(bytes.size(), 33u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x83);
  // Both lengths are stored low byte first. The casts keep a byte above 0x7F from being widened as
  // a negative number.
  size_t header = static_cast<uint8_t>(bytes[8]) | (static_cast<uint8_t>(bytes[9]) << 8);
  size_t reclen = static_cast<uint8_t>(bytes[10]) | (static_cast<uint8_t>(bytes[11]) << 8);
  // With seven fields this is 32 + 224 + 1 = 257, so both bytes of the stored length matter. The
  // whole file is then 257 + 2 * 45 + 1 = 348 bytes, the last one being the end mark.
  EXPECT_EQ(header, 32u + 32u * kAllKinds.size() + 1u);
  EXPECT_EQ(reclen, 1u + 8 + 8 + 6 + 1 + 8 + 10 + 3);
  EXPECT_EQ(bytes.size(), header + 2 * reclen + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  // The leading blank is the mark of a record that is not deleted. Numbers stand right-aligned in
  // their width, and the memo field holds only a block number, 1 here; the text itself is in the
  // memo file.
  EXPECT_EQ(bytes.substr(header, reclen), " much too   12.50  -3.3T20240229         1  7");
}

TEST_F(TableTest, NumbersThatDoNotFitAreMarked) {
  std::string path = make("n.dbf", {{"N", 'N', 3}});
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  table::append_blank();
  table::field_set("N", Value(12345));
  table::close();
  // The first record starts at byte 65, after the header, one field descriptor and the closing
  // byte. The four bytes are the deletion mark and the three-wide field, filled with stars instead
  // of cut digits.
  EXPECT_EQ(table_test::read_bytes(path).substr(32 + 32 + 1, 4), " ***");
}

TEST_F(TableTest, EndOfTableReadsEmptyValuesAndTakesNoAssignment) {
  std::string path = make("kinds.dbf");
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  ASSERT_TRUE(table::append_blank());
  table::field_set("NAME", Value("one"));
  table::field_set("COUNT", Value(1));
  // With one record in the table, each of these numbers lands on the same place, record 2, one
  // past the last.
  for (long where : {0L, 2L, 99L}) {
    table::go_to(where);
    EXPECT_TRUE(table::at_end()) << where;
    EXPECT_EQ(table::record_number(), 2) << where;
    EXPECT_EQ(table::field_get("NAME").text(), "        ");
    EXPECT_EQ(table::field_get("AMOUNT").number(), 0);
    EXPECT_FALSE(table::field_get("DONE").logical());
    // An empty date is still a date, so code that asks for the kind of a value gets the same
    // answer here as on a real record.
    EXPECT_TRUE(table::field_get("DAY").is_date());
    EXPECT_TRUE(table::field_get("DAY").date().empty());
    EXPECT_EQ(table::field_get("NOTES").text(), "");
    // Neither call may reach record 1, the nearest real one. The checks after the loop go back to
    // it and look for a changed name, a deletion mark or an added record.
    table::field_set("NAME", Value("changed"));
    table::delete_record();
  }
  table::go_to(1);
  EXPECT_EQ(table::field_get("NAME").text(), "one     ");
  EXPECT_FALSE(table::deleted());
  EXPECT_EQ(table::record_count(), 1);
}

TEST_F(TableTest, AssigningAWrongKindRaisesADataTypeError) {
  RecordingHandler handler;
  std::string path = make("kinds.dbf");
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  table::append_blank();
  struct Case {
    const char* field;
    Value value;
  } cases[] = {{"NAME", Value(1)}, {"AMOUNT", Value("1")}, {"DONE", Value(1)}, {"DAY", Value("20240101")},
               {"NOTES", Value(true)}};
  for (const Case& c : cases) {
    size_t before = handler.errors.size();
    table::field_set(c.field, c.value);
    // Exactly one error per assignment, so a field that raised twice would fail as well as one
    // that raised none.
    ASSERT_EQ(handler.errors.size(), before + 1) << c.field;
    EXPECT_EQ(handler.last().gencode, rt::kErrDataType) << c.field;
  }
  table::field_get("NOSUCH");
  // An unknown field name is reported as a missing alias, with the name that was asked for as the
  // operation.
  EXPECT_EQ(handler.last().gencode, rt::kErrNoAlias);
  EXPECT_EQ(handler.last().operation, "NOSUCH");
}

TEST_F(TableTest, MovementHonoursTheFilter) {
  numbered(10);
  // The block is given nothing to go by and reads the current record, so the engine has to stand
  // on a record before it can test it.
  auto even = table_test::block([](const rt::ValueList&) {
    return Value(static_cast<long>(table::field_get("COUNT").number()) % 2 == 0);
  });
  // The text is only kept to be handed back by filter_text(); the block alone decides which
  // records pass.
  table::set_filter(even, "COUNT % 2 = 0");
  EXPECT_EQ(table::filter_text(), "COUNT % 2 = 0");
  table::go_top();
  EXPECT_EQ(table::record_number(), 2);
  table::skip();
  EXPECT_EQ(table::record_number(), 4);
  // A skip counts the records that pass: from 4, two steps lead over 6 to 8.
  table::skip(2);
  EXPECT_EQ(table::record_number(), 8);
  // Only record 10 is left ahead, so the move runs out and ends at 11, one past the last record,
  // not on the last one that passes.
  table::skip(5);
  EXPECT_TRUE(table::at_end());
  EXPECT_EQ(table::record_number(), 11);
  // From the end, one step back finds the last record that passes.
  table::skip(-1);
  EXPECT_EQ(table::record_number(), 10);
  table::go_bottom();
  EXPECT_EQ(table::record_number(), 10);
  table::skip(-2);
  EXPECT_EQ(table::record_number(), 6);
  // From 6 the move reaches 4 and 2 and then runs out. It stays on the first record that passes
  // and sets the begin mark, so going back past the start never leaves the records.
  table::skip(-10);
  EXPECT_TRUE(table::at_begin());
  EXPECT_EQ(table::record_number(), 2);
  table::go_to(3);  // no filter test
  EXPECT_EQ(table::record_number(), 3);
  EXPECT_FALSE(table::passes_filter());

  // When no record passes, both moves finish at the end of the table, even the one that searches
  // backward.
  table::set_filter(table_test::block([](const rt::ValueList&) { return Value(false); }), ".F.");
  table::go_top();
  EXPECT_TRUE(table::at_end());
  table::go_bottom();
  EXPECT_TRUE(table::at_end());

  table::clear_filter();
  EXPECT_EQ(table::filter_text(), "");
  table::go_top();
  EXPECT_EQ(table::record_number(), 1);
  table::go_bottom();
  EXPECT_EQ(table::record_number(), 10);
}

TEST_F(TableTest, AFilterMayLetGoOfItselfWhileItRuns) {
  // The filter replaces itself, clears itself or closes its table on record
  // 4, then still reads what it holds (freed with it, were it let go of).
  enum class Action { Replace, Clear, Close };
  struct Case {
    Action action;
    // Record 4 itself is in the first two lists because go_to() does not test it. The skips after
    // it use the new filter: 5, 7, 9 for the odd one, and each following record when there is
    // none.
    std::vector<double> after;  // the records a scan from record 4 passes
  } cases[] = {{Action::Replace, {4, 5, 7, 9}}, {Action::Clear, {4, 5, 6, 7, 8, 9, 10}}, {Action::Close, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    // numbered() makes the same file again each time, so the table must be closed before it.
    table::close();  // the last case's table, made again
    numbered(10);
    auto odd = table_test::block([](const rt::ValueList&) {
      return Value(static_cast<long>(table::field_get("COUNT").number()) % 2 == 1);
    });
    // Captured by value, so this text lives inside the block and goes with it. Reading it after
    // the filter was replaced shows whether the engine kept the running block alive.
    const std::string held = "held by the filter";
    table::set_filter(table_test::block([held, odd, action = c.action](const rt::ValueList&) {
                        long count = static_cast<long>(table::field_get("COUNT").number());
                        if (count == 4) {
                          if (action == Action::Replace) table::set_filter(odd, "odd");
                          if (action == Action::Clear) table::clear_filter();
                          if (action == Action::Close) table::close();
                        }
                        // On record 4 this runs after the action, when the filter may no longer be
                        // set or its table open. It still answers true, which passes_filter() must
                        // return.
                        return Value(held == "held by the filter" && count % 2 == 0);
                      }),
                      "even");
    table::go_to(4);
    EXPECT_TRUE(table::passes_filter());
    if (c.action == Action::Close) {
      EXPECT_FALSE(table::is_open());
      // The table is gone, so there is nothing left to scan.
      continue;
    }
    EXPECT_EQ(table::filter_text(), c.action == Action::Replace ? "odd" : "");
    std::vector<double> seen;
    for (; !table::at_end(); table::skip()) seen.push_back(table::field_get("COUNT").number());
    EXPECT_EQ(seen, c.after);
  }
}

TEST_F(TableTest, AFilterThatClosesItsTableEndsTheMove) {
  // Each move reaches record 4, whose filter test closes the table; the move
  // stops there (ASan reports any use of the table after it is freed).
  struct Move {
    const char* name;
    std::function<void()> run;
    // The filter refuses each record, so a move goes on until the table closes. Going to the top
    // tests 1 to 4, to the bottom 10 down to 4. Skipping from 1 starts testing at 2, and skipping
    // back from 9 starts at 8.
    int tests;  // of the filter, up to and with record 4
  };
  const Move moves[] = {
      {"go top", [] { table::go_top(); }, 4},
      {"go bottom", [] { table::go_bottom(); }, 7},
      {"skip", [] {
         table::go_to(1);
         table::skip(3);
       }, 3},
      {"skip back", [] {
         table::go_to(9);
         table::skip(-2);
       }, 5},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    // The filter of the pass before has closed its table, so the file can be made again.
    numbered(10);
    int tested = 0;
    table::set_filter(table_test::block([&tested](const rt::ValueList&) {
                        ++tested;
                        if (table::field_get("COUNT").number() == 4) table::close();
                        return Value(false);
                      }),
                      "none");
    m.run();
    EXPECT_FALSE(table::is_open());
    // With no table left the position reads as the end, so a scan loop written with at_end() stops
    // too.
    EXPECT_TRUE(table::at_end());
    EXPECT_EQ(tested, m.tests);
  }
}

TEST_F(TableTest, LongScansCrossTheReadWindowBothWays) {
  // More records than one read window holds, read forward and backward.
  std::string path = make("many.dbf", {{"COUNT", 'N', 7}, {"PAD", 'C', 200}});
  // A record takes 1 + 7 + 200 = 208 bytes, so the thousand records come to about 208,000 bytes.
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  for (int i = 1; i <= 1000; ++i) {
    table::append_blank();
    table::field_set("COUNT", Value(i));
  }
  table::go_top();
  long expect = 1;
  for (; !table::at_end(); table::skip(), ++expect) ASSERT_EQ(table::field_get("COUNT").number(), expect);
  // One past the last count: the loop saw all 1000 records and did not stop early.
  EXPECT_EQ(expect, 1001);
  table::go_bottom();
  // Skipping back from record 1 leaves the position there and sets the begin mark. The loop
  // therefore ends on that mark, after record 1 was checked once, with expect at 0.
  for (expect = 1000; !table::at_begin(); table::skip(-1), --expect)
    ASSERT_EQ(table::field_get("COUNT").number(), expect);
  EXPECT_EQ(expect, 0);
  // A change is seen by a later read through the window.
  table::go_to(500);
  // The record is left and reached again by a skip, so the value has to come from a new read and
  // not from the record still at hand.
  table::field_set("COUNT", Value(-5));
  table::go_to(499);
  table::skip();
  EXPECT_EQ(table::field_get("COUNT").number(), -5);
}

TEST_F(TableTest, WorkAreasAndAliases) {
  std::string a = make("first.dbf", {{"A", 'C', 2}});
  std::string b = make("Second.DBF", {{"B", 'C', 2}});
  EXPECT_EQ(table::alias(), "");
  EXPECT_FALSE(table::is_open());
  EXPECT_EQ(table::first_free_area(), 1);
  ASSERT_TRUE(table::open(dir.file("first"), table::Share::Exclusive));  // ".dbf" added
  EXPECT_EQ(table::alias(), "FIRST");
  EXPECT_EQ(table::first_free_area(), 2);
  // With the last argument true the table opens in the first free area, 2, and FIRST stays open in
  // area 1. The empty alias lets the engine take the file's name in capitals.
  ASSERT_TRUE(table::open(b, table::Share::Shared, "", true));
  EXPECT_EQ(table::current_area(), 2);
  EXPECT_EQ(table::alias(), "SECOND");
  EXPECT_TRUE(table::field_exists("B"));
  EXPECT_TRUE(table::select_alias("first"));
  EXPECT_EQ(table::current_area(), 1);
  EXPECT_TRUE(table::field_exists("A"));
  // A failed selection leaves the current area as it was.
  EXPECT_FALSE(table::select_alias("third"));
  EXPECT_EQ(table::current_area(), 1);
  // Area 0 stands for the first free one, here 3. The open below has no last argument and uses the
  // area that is current.
  table::select_area(0);
  EXPECT_EQ(table::current_area(), 3);
  EXPECT_EQ(table::alias(), "");
  ASSERT_TRUE(table::open(b, table::Share::Shared, "other"));  // shared twice, own alias
  EXPECT_EQ(table::alias(), "OTHER");
  EXPECT_TRUE(table::select_alias("Other"));
  // the file is held exclusively in area 1: a second opener is kept out
  table::select_area(4);
  RecordingHandler handler;
  EXPECT_FALSE(table::open(a, table::Share::Shared));
  ASSERT_FALSE(handler.errors.empty());
  // 32 is the Windows code for a sharing violation; the test expects it whatever the platform.
  EXPECT_EQ(handler.last().oscode, 32);
  table::select_area(1);
  table::close();
  EXPECT_EQ(table::alias(), "");
  // Closing area 1 makes it the first free one again, although areas 2 and 3 are still in use.
  EXPECT_EQ(table::first_free_area(), 1);
  table::close_all();
  EXPECT_EQ(table::current_area(), 1);
  EXPECT_TRUE(table::select_alias("second") == false);
}

TEST_F(TableTest, OperationsWithoutATableRaiseNoTable) {
  RecordingHandler handler;
  EXPECT_FALSE(table::append_blank());
  EXPECT_EQ(handler.last().gencode, rt::kErrNoTable);
  table::field_get("X");
  EXPECT_EQ(handler.last().gencode, rt::kErrNoTable);
  // Asking for the count or the position needs no table: they answer like an empty one, 0 records
  // and at the end.
  EXPECT_EQ(table::record_count(), 0);
  EXPECT_TRUE(table::at_end());
}

// A file that offers no mapped views: the engine reads its records into a
// buffer instead.
class UnmappedFile final : public table::OsFile {
 public:
  // Takes over the real file and passes the calls below on to it. Whatever else OsFile offers is
  // answered by the base class and not by the wrapped file.
  explicit UnmappedFile(std::unique_ptr<table::OsFile> f) : m_f(std::move(f)) {}
  long long read_at(uint64_t off, void* buf, size_t n) override { return m_f->read_at(off, buf, n); }
  bool write_at(uint64_t off, const void* buf, size_t n) override { return m_f->write_at(off, buf, n); }
  uint64_t size() override { return m_f->size(); }
  bool truncate(uint64_t s) override { return m_f->truncate(s); }
  bool flush() override { return m_f->flush(); }
  bool try_lock(uint64_t off, uint64_t len) override { return m_f->try_lock(off, len); }
  void unlock(uint64_t off, uint64_t len) override { m_f->unlock(off, len); }

 private:
  std::unique_ptr<table::OsFile> m_f;
};

TEST_F(TableTest, ScansOverManyWindowsSeeEveryRecordAndEveryChange) {
  // About 20 MB of records: several mapped windows, many read buffers.
  const long n = 20000;
  for (bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "mapped" : "read into a buffer");
    // The wrapper must be in place before the table is opened. The first pass runs without one.
    if (!mapped)
      table::set_file_wrapper([](std::unique_ptr<table::OsFile> f) -> std::unique_ptr<table::OsFile> {
        return std::make_unique<UnmappedFile>(std::move(f));
      });
    std::string path = make(mapped ? "mapped.dbf" : "buffered.dbf",
                            {{"COUNT", 'N', 7}, {"A", 'C', 250}, {"B", 'C', 250}, {"C", 'C', 250}, {"D", 'C', 250}});
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (long i = 1; i <= n; ++i) {
      table::append_blank();
      table::field_set("COUNT", Value(i));
    }
    table::close();
    // The scan starts on a newly opened table, so it does not lean on what the appends left
    // behind.
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    long expect = 1;
    for (table::go_top(); !table::at_end(); table::skip(), ++expect)
      ASSERT_EQ(table::field_get("COUNT").number(), expect);
    EXPECT_EQ(expect, n + 1);
    table::go_bottom();
    for (expect = n; !table::at_begin(); table::skip(-1), --expect)
      ASSERT_EQ(table::field_get("COUNT").number(), expect);
    EXPECT_EQ(expect, 0);
    // Changes and deletion marks, each seen when the scan comes back to it
    // from far away; every third record deleted, then packed.
    for (long r = 3; r <= n; r += 3) {
      table::go_to(r);
      // D is the last field of the 1008-byte record, so the change lies at its far end, away from
      // the deletion mark in its first byte.
      table::field_set("D", Value("changed"));
      table::delete_record();
    }
    table::go_to(1);
    // All three are multiples of 3 and so were changed: one near the start, one in the middle and
    // 19998, the last one deleted.
    for (long r : {3L, 8322L, n - 2}) {
      table::go_to(r);
      EXPECT_TRUE(table::deleted()) << r;
      EXPECT_EQ(rt::trim_end(table::field_get("D").text()), "changed") << r;
    }
    table::pack();
    // 20000 / 3 is 6666 in whole numbers, which leaves 13334 records.
    EXPECT_EQ(table::record_count(), n - n / 3);
    expect = 1;
    for (table::go_top(); !table::at_end(); table::skip(), ++expect) {
      // The packed table holds 1, 2, 4, 5, 7 and so on, so each multiple of 3 is stepped over
      // before the comparison.
      if (expect % 3 == 0) ++expect;
      ASSERT_EQ(table::field_get("COUNT").number(), expect);
      ASSERT_FALSE(table::deleted());
    }
    table::close();
    // An empty function takes the wrapper off again, so that tables opened later get plain files.
    table::set_file_wrapper({});
  }
}

TEST_F(TableTest, MemoTextsReadThroughManyViewsAndAfterChanges) {
  // About 6 MB of memo texts: more than one view of the memo file.
  const long n = 3000;
  // The length runs from 1500 to 2199 characters before the number, and the number at the end
  // makes each text different. Record 700, for example, has 1500 times 'y' and then "700".
  auto text_of = [](long i) { return std::string(1500 + i % 700, static_cast<char>('a' + i % 26)) + std::to_string(i); };
  for (bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "mapped" : "read");
    if (!mapped)
      table::set_file_wrapper([](std::unique_ptr<table::OsFile> f) -> std::unique_ptr<table::OsFile> {
        return std::make_unique<UnmappedFile>(std::move(f));
      });
    std::string path = make(mapped ? "memo_mapped.dbf" : "memo_read.dbf", {{"COUNT", 'N', 7}, {"NOTES", 'M', 10}});
    ASSERT_TRUE(table::open(path, table::Share::Exclusive));
    for (long i = 1; i <= n; ++i) {
      table::append_blank();
      table::field_set("COUNT", Value(i));
      table::field_set("NOTES", Value(text_of(i)));
    }
    table::go_top();
    for (long i = 1; !table::at_end(); table::skip(), ++i) ASSERT_EQ(table::field_get("NOTES").text(), text_of(i));
    table::go_bottom();
    for (long i = n; !table::at_begin(); table::skip(-1), --i)
      ASSERT_EQ(table::field_get("NOTES").text(), text_of(i));
    // a text written after the view was made, then an old one again
    table::go_to(n / 2);
    // The old text of record 1500 had 1604 characters. The new one is far shorter, so a leftover
    // of the old would show in the comparison below.
    table::field_set("NOTES", Value(std::string("changed")));
    table::go_to(1);
    EXPECT_EQ(table::field_get("NOTES").text(), text_of(1));
    table::go_to(n / 2);
    EXPECT_EQ(table::field_get("NOTES").text(), "changed");
    table::close();
    table::set_file_wrapper({});
  }
}

TEST_F(TableTest, PackKeepsTheLiveRecordsInOrder) {
  std::string path = numbered(6);
  // Deleting the first record and two neighbours in the middle leaves 2, 3 and 6, so live records
  // have to move by different distances.
  for (long r : {1L, 4L, 5L}) {
    table::go_to(r);
    table::delete_record();
    EXPECT_TRUE(table::deleted());
  }
  table::go_to(2);
  EXPECT_FALSE(table::deleted());
  table::pack();
  EXPECT_EQ(table::record_count(), 3);
  // pack() was called on record 2 and leaves the table on record 1.
  EXPECT_EQ(table::record_number(), 1);
  std::vector<double> counts;
  for (table::go_top(); !table::at_end(); table::skip()) {
    counts.push_back(table::field_get("COUNT").number());
    EXPECT_FALSE(table::deleted());
  }
  EXPECT_EQ(counts, (std::vector<double>{2, 3, 6}));
  table::close();
  std::string bytes = table_test::read_bytes(path);
  // 97 bytes of header, three records of 9 and the end mark make 125, so the file is really cut
  // and the old records do not trail behind.
  EXPECT_EQ(bytes.size(), 32u + 2 * 32 + 1 + 3 * 9 + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(table::dbf::get_u32(bytes.data() + 4), 3u);
}

TEST_F(TableTest, EachWriteOfTheCountDatesTheHeaderToday) {
  // The header's date of the last update (year - 1900, month, day) by the C library's clock.
  const auto today = [] {
    std::time_t now = std::time(nullptr);
    // localtime() returns a pointer to storage it uses again, so the result is copied at once.
    std::tm local = *std::localtime(&now);
    // tm_year already counts from 1900, while tm_mon counts from 0 and needs the 1: 29 February
    // 2024 gives 124, 2, 29.
    return std::string{static_cast<char>(local.tm_year & 0xFF), static_cast<char>(local.tm_mon + 1),
                       static_cast<char>(local.tm_mday)};
  };
  const std::string path = dir.file("dated.dbf");
  struct Case {
    const char* what;
    std::function<void()> write;
    uint32_t count;
  };
  // The cases build on one file and must run in this order: 0 records, 3 appended, a fourth in
  // shared use, then one removed by the pack.
  const std::vector<Case> cases = {
      {"created",
       [&] {
         make("dated.dbf", {{"N", 'N', 3}});
       },
       0},
      {"appended and closed",
       [&] {
         // An ASSERT inside a lambda leaves only the lambda, so the checks in the loop still run
         // after it fails.
         ASSERT_TRUE(table::open(path, table::Share::Exclusive));
         for (int i = 1; i <= 3; ++i) {
           table::append_blank();
           table::field_set("N", Value(i));
         }
         table::close();
       },
       3},
      {"appended in shared use",
       [&] {
         ASSERT_TRUE(table::open(path, table::Share::Shared));
         table::append_blank();
         table::close();
       },
       4},
      {"packed",
       [&] {
         ASSERT_TRUE(table::open(path, table::Share::Exclusive));
         table::go_to(2);
         table::delete_record();
         table::pack();
         table::close();
       },
       3},
  };
  for (const Case& c : cases) {
    // A day long past first, so that a write that leaves the date shows.
    if (std::filesystem::exists(path)) {
      std::string bytes = table_test::read_bytes(path);
      // Only the three date bytes are replaced, one for one, so the rest of the header stays valid
      // for the open that follows.
      bytes.replace(1, 3, "\x50\x01\x01");
      table_test::write_bytes(path, bytes);
    }
    // The day is taken before and after the write, because midnight may fall between them; either
    // one is accepted.
    const std::string before = today();
    c.write();
    const std::string after = today();
    const std::string bytes = table_test::read_bytes(path);
    ASSERT_GE(bytes.size(), 8u) << c.what;
    const std::string date = bytes.substr(1, 3);
    EXPECT_TRUE(date == before || date == after) << c.what;
    EXPECT_EQ(table::dbf::get_u32(bytes.data() + 4), c.count) << c.what;
  }
}

TEST_F(TableTest, PackNeedsExclusiveUse) {
  std::string path = make("p.dbf", {{"A", 'C', 1}});
  RecordingHandler handler;
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  table::append_blank();
  table::delete_record();
  table::pack();
  // A count of one also shows that appending and deleting in shared use raised nothing; only the
  // pack was refused.
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.last().gencode, rt::kErrExclusive);
  EXPECT_EQ(table::record_count(), 1);
}

TEST_F(TableTest, AMissingFileRaisesAnOpenFailure) {
  RecordingHandler handler;
  std::string path = dir.file("missing.dbf");
  // Cleared first, so that the flag found set at the end comes from this open.
  table::set_network_error(false);
  EXPECT_FALSE(table::open(path, table::Share::Exclusive));
  ASSERT_EQ(handler.errors.size(), 1u);
  const rt::ErrorObject& e = handler.last();
  EXPECT_EQ(e.gencode, rt::kErrOpen);
  // 2 means file not found, both as a Windows error code and as ENOENT.
  EXPECT_EQ(e.oscode, 2);
  EXPECT_TRUE(e.candefault);
  EXPECT_EQ(e.subsystem.text(), "DBFDRV");
  EXPECT_EQ(e.filename, path);
  EXPECT_TRUE(table::network_error());
  EXPECT_FALSE(table::is_open());
}

TEST_F(TableTest, ASuccessfulOpenClearsTheNetworkErrorFlag) {
  std::string path = make("ok.dbf", {{"A", 'C', 1}});
  // Set by hand, so that only the open can have cleared it.
  table::set_network_error(true);
  ASSERT_TRUE(table::open(path, table::Share::Shared));
  EXPECT_FALSE(table::network_error());
}

TEST_F(TableTest, TheExpressionLanguageReadsAndWritesFieldsByName) {
  // install() makes the tables known to the expression runtime, so it has to come before
  // field_access() is asked for.
  table::install();
  numbered(3);
  table::go_to(2);
  rt::FieldAccess* access = rt::field_access();
  ASSERT_NE(access, nullptr);
  Value v;
  // An empty alias means the current area. Aliases and field names are found in capitals or small
  // letters alike.
  ASSERT_TRUE(access->get("", "count", v));
  EXPECT_EQ(v.number(), 2);
  ASSERT_TRUE(access->get("NUMBERS", "TAG", v));
  EXPECT_EQ(v.text(), "eve");
  // An unknown field and an unknown alias both answer false, which lets the caller look for the
  // name elsewhere.
  EXPECT_FALSE(access->get("", "NOSUCH", v));
  EXPECT_FALSE(access->get("NOALIAS", "TAG", v));
  EXPECT_TRUE(access->set("numbers", "TAG", Value("x")));
  EXPECT_EQ(table::field_get("TAG").text(), "x  ");

  // Remembered positions: valid while the same table stays open.
  uint64_t layout = access->layout_id("");
  // 0 is kept for an area without a table, as the check after close() shows.
  EXPECT_NE(layout, 0u);
  int pos = access->field_position("", "Count");
  ASSERT_EQ(pos, 0);
  ASSERT_TRUE(access->get_at("NUMBERS", pos, v));
  EXPECT_EQ(v.number(), 2);
  // Positions count from 0 and the table has two fields, so 5 is out of range and is refused.
  EXPECT_FALSE(access->get_at("", 5, v));
  EXPECT_EQ(access->field_position("", "NOSUCH"), -1);
  std::string path = dir.file("numbers.dbf");
  table::close();
  EXPECT_EQ(access->layout_id(""), 0u);
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  // A caller that remembers positions compares this number. Were it the same after reopening, it
  // would go on using positions from a table that was closed.
  EXPECT_NE(access->layout_id(""), layout);  // the same file opened again
}

TEST_F(TableTest, AFilterCompiledFromItsTextReadsTheFieldsByName) {
  table::install();
  numbered(10);
  // In this language = compares text only up to the length of the right side, so "ev" matches the
  // stored "eve". Record 2 has that tag too but fails the first condition.
  const std::string text = "COUNT > 3 .AND. TAG = \"ev\"";
  rt::BlockRef condition = expr::compile(text);
  ASSERT_TRUE(condition);
  table::set_filter(condition, text);
  std::vector<double> seen;
  for (table::go_top(); !table::at_end(); table::skip()) seen.push_back(table::field_get("COUNT").number());
  EXPECT_EQ(seen, (std::vector<double>{4, 6, 8, 10}));
  // The scan has run past record 10, so RECNO() gives one more than the record count.
  EXPECT_EQ(expr::evaluate("RECNO()").number(), 11);
  EXPECT_TRUE(expr::evaluate("EOF()").logical());
  table::go_to(4);
  EXPECT_EQ(expr::evaluate("NUMBERS->COUNT + 1").number(), 5);
}

TEST_F(TableTest, CreateRefusesFieldsTheFormatCannotHold) {
  std::string fault;
  struct Case {
    // In turn: no name, a name of 11 characters where the format holds 10, an unknown type, wrong
    // widths for the three types with a fixed one, and a character field without width.
    table::FieldSpec f;
  } cases[] = {{{"", 'C', 1}}, {{"ELEVENCHARS", 'C', 1}}, {{"X", 'Q', 1}}, {{"X", 'L', 2}},
               {{"X", 'D', 6}}, {{"X", 'M', 4}},          {{"X", 'C', 0}}};
  for (const Case& c : cases) {
    EXPECT_FALSE(table::create(dir.file("bad.dbf"), {c.f}, &fault)) << c.f.name << c.f.type;
    EXPECT_FALSE(fault.empty());
  }
}

}  // namespace
