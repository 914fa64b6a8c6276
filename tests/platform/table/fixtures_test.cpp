// The fixture tool's tables: the letters register and the shared tables, made
// by the mkdbf program itself and used through the engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/table/table.h"
#include "tests/platform/table/test_support.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using rt::Value;

struct FixturesTest : ::testing::Test {
  table_test::TempDir dir;
  void TearDown() override { table::close_all(); }
};

TEST_F(FixturesTest, TheToolMakesTheRegisterWithItsEighteenFields) {
  ASSERT_EQ(table_test::run_program(LR_MKDBF, {"register", dir.path().string()}), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("mydata.dbt")));
  ASSERT_TRUE(table::open(dir.file("mydata"), table::Share::Exclusive));
  EXPECT_EQ(table::alias(), "MYDATA");
  EXPECT_EQ(table::record_count(), 0);
  const char* names[] = {"LETNUM",  "LETNAME", "LETREGION", "LETDATE", "RECDATE", "RECTIME",
                         "RECCODE", "LETNOTES", "LETTYPE",  "LETREM",  "MOTDEC1", "MOTDEC2",
                         "MOTDEC3", "MOTNUM1",  "MOTNUM2",  "MOTNUM3", "LETDEP",  "LETMAN"};
  ASSERT_EQ(table::field_count(), 18);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(table::field_name(i + 1), names[i]);

  // A letter as the windows may give it: nothing is cut.
  std::string subject(3000, 's'), notes(64738, 'n'), number(255, '9');
  ASSERT_TRUE(table::append_blank());
  table::field_set("LETNUM", Value(number));
  table::field_set("LETNAME", Value(subject));
  table::field_set("LETNOTES", Value(notes));
  table::field_set("LETDATE", Value("2026/12/21"));
  table::field_set("RECTIME", Value("23:59:59"));
  table::field_set("RECCODE", Value(1234567));
  table::field_set("LETTYPE", Value(2));
  table::field_set("MOTNUM3", Value(true));
  table::close();
  ASSERT_TRUE(table::open(dir.file("mydata.dbf"), table::Share::Exclusive));
  EXPECT_EQ(table::field_get("LETNUM").text(), number);
  EXPECT_EQ(table::field_get("LETNAME").text(), subject);
  EXPECT_EQ(table::field_get("LETNOTES").text(), notes);
  EXPECT_EQ(table::field_get("LETDATE").text(), "2026/12/21");
  EXPECT_EQ(table::field_get("RECTIME").text(), "23:59:59");
  EXPECT_EQ(table::field_get("RECCODE").number(), 1234567);
  EXPECT_EQ(table::field_get("LETTYPE").number(), 2);
  EXPECT_TRUE(table::field_get("MOTNUM3").logical());
  EXPECT_FALSE(table::field_get("MOTNUM1").logical());
  EXPECT_EQ(table::field_get("LETREM").text(), std::string(10, ' '));
}

TEST_F(FixturesTest, TheToolMakesTheSharedTables) {
  ASSERT_EQ(table_test::run_program(LR_MKDBF, {"shared", dir.path().string()}), 0);
  // folder and file joined the Windows way, as the framework names them
  ASSERT_TRUE(table::open(dir.path().string() + "\\QV1.DBF", table::Share::Shared, "", true));
  EXPECT_EQ(table::alias(), "QV1");
  EXPECT_TRUE(table::field_exists("QV_F1") && table::field_exists("QV_F2") && table::field_exists("QV_F3"));
  ASSERT_TRUE(table::open(dir.file("QV2.DBF"), table::Share::Shared, "", true));
  EXPECT_EQ(table::alias(), "QV2");
  for (const char* f : {"OP_CODE", "QV_R1", "QV_R2", "QV_R3", "QV_R4", "QV_R5"}) EXPECT_TRUE(table::field_exists(f)) << f;
  ASSERT_TRUE(table::lock_file());
  ASSERT_TRUE(table::append_blank());
  table::field_set("QV_R4", Value("         7"));
  table::field_set("QV_R5", Value("FALSE"));
  table::commit();
  table::unlock_all();
  EXPECT_EQ(table::field_get("QV_R4").text().substr(0, 10), "         7");
  EXPECT_EQ(table::field_get("QV_R5").text(), "FALSE");
}

TEST_F(FixturesTest, TheToolRejectsWrongUse) {
  EXPECT_EQ(table_test::run_program(LR_MKDBF, {"nothing", dir.path().string()}), 2);
  EXPECT_EQ(table_test::run_program(LR_MKDBF, {"register", dir.file("no/such/folder")}), 1);
}

}  // namespace
