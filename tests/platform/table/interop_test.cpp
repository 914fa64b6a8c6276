// Interoperability with an independent dBASE implementation: the engine reads
// a table and memo file written by python3-dbf (fixtures/indep.*), and
// python3-dbfread reads a table and memo file written by the engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/runtime/text.h"
#include "platform/table/dbf_format.h"
#include "platform/table/table.h"
#include "tests/platform/table/cut_off.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;

struct InteropTest : ::testing::Test {
  table_test::TempDir dir;
  void TearDown() override { table::close_all(); }
};

TEST_F(InteropTest, TheEngineReadsATableWrittenByAnotherTool) {
  for (const char* ext : {".dbf", ".dbt"})
    std::filesystem::copy_file(table_test::fixture_path(std::string("indep") + ext), dir.file(std::string("indep") + ext));
  table_test::RecordingHandler handler;
  ASSERT_TRUE(table::open(dir.file("indep.dbf"), table::Share::Exclusive));
  EXPECT_EQ(table::record_count(), 3);
  EXPECT_EQ(table::field_count(), 6);
  EXPECT_EQ(table::field_name(6), "NOTES");

  EXPECT_FALSE(table::deleted());
  EXPECT_EQ(table::field_get("NAME").text(), "first" + std::string(15, ' '));
  EXPECT_EQ(table::field_get("AMOUNT").number(), 12.5);
  EXPECT_EQ(table::field_get("COUNT").number(), 7);
  EXPECT_TRUE(table::field_get("DONE").logical());
  EXPECT_EQ(table::field_get("DAY").date(), table::dbf::date_of(2024, 2, 29));
  EXPECT_EQ(table::field_get("NOTES").text(), "short note");

  table::skip();
  const std::string arabic = rt::ar(u8"خطاب رسمي");
  EXPECT_TRUE(table::deleted());
  EXPECT_EQ(rt::trim(table::field_get("NAME").text()), arabic);
  EXPECT_EQ(table::field_get("AMOUNT").number(), -3.25);
  EXPECT_FALSE(table::field_get("DONE").logical());
  EXPECT_TRUE(table::field_get("DAY").date().empty());
  EXPECT_EQ(table::field_get("NOTES").text(), arabic + " " + std::string(1000, 'x') + " end");

  table::skip();
  EXPECT_EQ(table::field_get("COUNT").number(), 12345);
  EXPECT_EQ(table::field_get("DAY").date(), table::dbf::date_of(1999, 12, 31));
  EXPECT_EQ(table::field_get("NOTES").text(), "");
  EXPECT_TRUE(handler.errors.empty());

  // Writing into it keeps it readable: a new memo and a new record.
  table::go_to(1);
  table::field_set("NOTES", Value(std::string(600, 'n')));
  table::append_blank();
  table::field_set("NAME", Value("fourth"));
  table::close();
  ASSERT_TRUE(table::open(dir.file("indep.dbf"), table::Share::Exclusive));
  EXPECT_EQ(table::field_get("NOTES").text(), std::string(600, 'n'));
  table::go_to(2);
  EXPECT_EQ(table::field_get("NOTES").text().size(), arabic.size() + 1005);
  table::go_to(4);
  EXPECT_EQ(rt::trim(table::field_get("NAME").text()), "fourth");
}

#ifndef _WIN32
// The host has the independent reader; the Windows build cannot start it.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

TEST_F(InteropTest, AnotherToolReadsATableWrittenByTheEngine) {
  std::string path = dir.file("ours.dbf");
  ASSERT_TRUE(table::create(path, {{"NAME", 'C', 12}, {"AMOUNT", 'N', 9, 2}, {"DONE", 'L', 1},
                                   {"DAY", 'D', 8}, {"NOTES", 'M', 10}}));
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  table::append_blank();
  table::field_set("NAME", Value(rt::ar(u8"خطاب")));
  table::field_set("AMOUNT", Value(1234.5));
  table::field_set("DONE", Value(true));
  table::field_set("DAY", Value(table::dbf::date_of(2026, 12, 21)));
  table::field_set("NOTES", Value(std::string(1500, 'y')));
  table::append_blank();
  table::field_set("NAME", Value("second"));
  table::field_set("AMOUNT", Value(-0.25));
  table::field_set("NOTES", Value("changed once"));
  table::field_set("NOTES", Value("changed twice"));
  table::delete_record();
  table::append_blank();
  table::close();

  std::string out = run("/usr/bin/python3 " LR_TABLE_INTEROP_DIR "/dbfread_dump.py '" + path + "' 2>&1");
  EXPECT_EQ(out,
            " |NAME=خطاب|AMOUNT=1234.5|DONE=True|DAY=2026-12-21|NOTES=1500:yyyyyyyyyyyyyyyyyyyy\n"
            " |NAME=|AMOUNT=None|DONE=None|DAY=None|NOTES=0:\n"
            "*|NAME=second|AMOUNT=-0.25|DONE=None|DAY=None|NOTES=13:changed twice\n");
}

TEST_F(InteropTest, AnotherToolReadsATableWhosePackTheNextOpenFinished) {
  std::string path = dir.file("packed.dbf");
  ASSERT_TRUE(table::create(path, {{"NAME", 'C', 8}, {"NOTES", 'M', 10}}));
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  for (const char* name : {"one", "two", "three", "four"}) {
    table::append_blank();
    table::field_set("NAME", Value(name));
    table::field_set("NOTES", Value(std::string("note of ") + name));
  }
  table::go_to(2);
  table::delete_record();
  table::close();
  // Cut off after the journal's head and the table's pack flag: the records not yet moved.
  table_test::run_cut_off(path, 3, [] { table::pack(); });
  ASSERT_TRUE(std::filesystem::exists(path + ".jnl"));
  ASSERT_NE(table_test::read_bytes(path)[14], 0);
  table_test::RecordingHandler handler;
  ASSERT_TRUE(table::open(path, table::Share::Exclusive));
  table::close();
  EXPECT_TRUE(handler.errors.empty());
  EXPECT_EQ(table_test::read_bytes(path)[14], 0);

  std::string out = run("/usr/bin/python3 " LR_TABLE_INTEROP_DIR "/dbfread_dump.py '" + path + "' 2>&1");
  EXPECT_EQ(out,
            " |NAME=one|NOTES=11:note of one\n"
            " |NAME=three|NOTES=13:note of three\n"
            " |NAME=four|NOTES=12:note of four\n");
}
#endif

}  // namespace
