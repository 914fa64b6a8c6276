// Damaged tables and memo files: a clear error naming the file and the fault,
// no table opened, and nothing written into the damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/runtime/errors.h"
#include "platform/table/table.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;
using table_test::read_bytes;
using table_test::RecordingHandler;
using table_test::TempDir;
using table_test::write_bytes;

struct DamagedTest : ::testing::Test {
  // Declared first because the two paths below are initialised from it, and members are
  // initialised in the order they are declared.
  TempDir dir;
  std::string dbf = dir.file("letters.dbf");
  std::string dbt = dir.file("letters.dbt");
  // Two records: NAME C(6), NOTES memo (record 1 has a memo), N N(4).
  void SetUp() override {
    ASSERT_TRUE(table::create(dbf, {{"NAME", 'C', 6}, {"NOTES", 'M', 10}, {"N", 'N', 4}}));
    ASSERT_TRUE(table::open(dbf, table::Share::Exclusive));
    table::append_blank();
    table::field_set("NAME", Value("first"));
    table::field_set("NOTES", Value("a note"));
    table::append_blank();
    table::field_set("NAME", Value("second"));
    // Closes the table so that the tests can read, damage and replace its files as they stand on
    // the disk.
    table::close_all();
  }
  void TearDown() override {
    // The fixture's members, the directory among them, are destroyed only after this, so the files
    // are closed by then.
    table::close_all();
    rt::set_error_handler(Value());
  }
};

void put_byte(std::string& s, size_t at, uint8_t v) { s[at] = static_cast<char>(v); }

TEST_F(DamagedTest, DamagedHeadersAreNamedAndNothingIsWritten) {
  // A fixed part of 32 bytes, one descriptor of 32 bytes for each of the three fields, and the
  // byte that ends the list.
  const size_t kHeader = 32 + 3 * 32 + 1;  // 129
  // The deletion mark and the three field widths, 21 bytes in all.
  const size_t kRecord = 1 + 6 + 10 + 4;
  struct Case {
    const char* what;
    // Offsets into the header: byte 7 is the top byte of the record count, 8 and 9 are the header
    // length with the low byte first, and 10 is the low byte of the record length. In a field's
    // descriptor byte 11 is the type and 16 the width; 32 + 32 starts the second field, NOTES.
    // Setting byte 9 to 0xF0 makes the length 0xF081, or 61569, in a file of 172 bytes.
    std::function<void(std::string&)> damage;
    // Only a part of the description, so the wording around it may change.
    const char* fault;
  } cases[] = {
      {"short file", [](std::string& s) { s.resize(20); }, "too short"},
      {"empty file", [](std::string& s) { s.clear(); }, "too short"},
      {"version", [](std::string& s) { put_byte(s, 0, 0x30); }, "unsupported table version 0x30"},
      {"header length small", [](std::string& s) { put_byte(s, 8, 40); put_byte(s, 9, 0); }, "header length 40"},
      {"header length huge", [](std::string& s) { put_byte(s, 9, 0xF0); }, "past the end of the file"},
      {"record length", [](std::string& s) { put_byte(s, 10, 30); }, "record length 30"},
      {"field type", [](std::string& s) { s[32 + 32 + 11] = 'Q'; }, "unknown field type 'Q' of field NOTES"},
      {"field width", [](std::string& s) { put_byte(s, 32 + 32 + 16, 4); }, "field NOTES"},
      {"no terminator", [](std::string& s) { put_byte(s, kHeader - 1, 'X'); }, "not ended"},
      {"no fields", [](std::string& s) { put_byte(s, 32, 0x0D); }, "no fields"},
      {"truncated records", [](std::string& s) { s.resize(kHeader + kRecord + kRecord / 2); },
       "header counts 2 records, file holds 1"},
      {"count too large", [](std::string& s) { put_byte(s, 7, 0x7F); }, "record area truncated"},
  };
  const std::string good = read_bytes(dbf);
  // 129 + 2 * 21 + 1 = 172, the last being the end-of-file byte. The offsets used for the damage
  // hold only while this layout does.
  ASSERT_EQ(good.size(), kHeader + 2 * kRecord + 1);
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    write_bytes(dbf, bytes);
    // A new handler for each case, so its list starts empty and one error means one for this open.
    RecordingHandler handler;
    EXPECT_FALSE(table::open(dbf, table::Share::Exclusive)) << c.what;
    EXPECT_FALSE(table::is_open());
    ASSERT_EQ(handler.errors.size(), 1u) << c.what;
    const rt::ErrorObject& e = handler.last();
    EXPECT_EQ(e.gencode, rt::kErrDamaged) << c.what;
    EXPECT_EQ(e.filename, dbf) << c.what;
    EXPECT_NE(e.description.text().find(c.fault), std::string::npos) << c.what << ": " << e.description.text();
    EXPECT_EQ(e.subsystem.text(), "DBFDRV");
    // Compared with the damaged bytes and not the good ones: a refused open must not repair
    // anything either.
    EXPECT_EQ(read_bytes(dbf), bytes) << c.what;
  }
}

TEST_F(DamagedTest, AMissingMemoFileIsNamed) {
  std::filesystem::remove(dbt);
  RecordingHandler handler;
  EXPECT_FALSE(table::open(dbf, table::Share::Exclusive));
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.last().gencode, rt::kErrDamaged);
  // The table itself is whole, so the error has to name the memo file and not the file that was
  // opened.
  EXPECT_EQ(handler.last().filename, dbt);
  EXPECT_NE(handler.last().description.text().find("memo file missing"), std::string::npos);
}

TEST_F(DamagedTest, AMemoFileWithoutItsHeaderIsNamed) {
  // Two bytes are too few for a header. The file exists, so this is a different case from the
  // missing one above.
  write_bytes(dbt, "ab");
  RecordingHandler handler;
  EXPECT_FALSE(table::open(dbf, table::Share::Exclusive));
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_EQ(handler.last().gencode, rt::kErrDamaged);
  EXPECT_EQ(handler.last().filename, dbt);
  EXPECT_EQ(read_bytes(dbt), "ab");
}

TEST_F(DamagedTest, ABadMemoReferenceRaisesAndStopsAllWriting) {
  const size_t kHeader = 32 + 3 * 32 + 1;
  struct Case {
    const char* what;
    // Exactly as wide as the field, because it replaces the bytes in place and a different length
    // would shift everything after it.
    const char* block;  // the memo field's 10 bytes in record 1
    const char* fault;
  } cases[] = {
      {"block past the memo file", "      9999", "outside the memo file"},
      {"not a number", "     12x45", "holds no block number"},
  };
  const std::string good_dbf = read_bytes(dbf);
  const std::string good_dbt = read_bytes(dbt);
  for (const Case& c : cases) {
    std::string bytes = good_dbf;
    // Past the header, the deletion mark and the six bytes of NAME: byte 136 of the file.
    bytes.replace(kHeader + 1 + 6, 10, c.block);
    write_bytes(dbf, bytes);
    RecordingHandler handler;
    // The open succeeds, since the bad reference comes to light only when the memo is read.
    ASSERT_TRUE(table::open(dbf, table::Share::Exclusive)) << c.what;
    EXPECT_EQ(table::field_get("NAME").text(), "first ");
    EXPECT_EQ(table::field_get("NOTES").text(), "") << c.what;
    ASSERT_EQ(handler.errors.size(), 1u) << c.what;
    EXPECT_EQ(handler.last().gencode, rt::kErrDamaged);
    EXPECT_EQ(handler.last().filename, dbt);
    EXPECT_NE(handler.last().description.text().find(c.fault), std::string::npos) << handler.last().description.text();
    // nothing is written into a table that could not be read correctly
    table::field_set("NAME", Value("other"));
    // Cleared so that the check after the append sees only what the append itself did to the flag.
    table::set_network_error(false);
    // Counted anew here because the assignment above may have raised errors of its own; the append
    // must add exactly one.
    const size_t raised = handler.errors.size();
    EXPECT_FALSE(table::append_blank());
    // the refusal says what happened: no lock was asked for
    ASSERT_EQ(handler.errors.size(), raised + 1) << c.what;
    EXPECT_EQ(handler.last().gencode, rt::kErrDamaged) << c.what;
    EXPECT_EQ(handler.last().filename, dbt) << c.what;
    EXPECT_FALSE(table::network_error()) << c.what;
    table::delete_record();
    table::close();
    EXPECT_GT(handler.errors.size(), 1u);
    // The assignment, the append, the deletion and the close were all tried by now, and none may
    // have reached either file.
    EXPECT_EQ(read_bytes(dbf), bytes) << c.what;
    EXPECT_EQ(read_bytes(dbt), good_dbt) << c.what;
  }
}

// A damaged memo hurts only the field that holds it: the other records and
// fields read as before, a scan sees every record, and each read of the lost
// memo raises the damaged-memo error naming the memo file.
TEST_F(DamagedTest, ADamagedMemoLeavesEveryOtherRecordReadable) {
  const size_t kHeader = 32 + 3 * 32 + 1;
  const size_t kRecord = 1 + 6 + 10 + 4;
  ASSERT_TRUE(table::open(dbf, table::Share::Exclusive));
  table::append_blank();
  table::field_set("NAME", Value("third"));
  table::field_set("NOTES", Value("third note"));  // blocks 2 and on
  table::close();
  const std::string good_dbf = read_bytes(dbf);
  const std::string good_dbt = read_bytes(dbt);
  // The first 1024 bytes hold the header block and record 1's memo, so cutting the file there
  // loses the memo of record 3 alone.
  ASSERT_GT(good_dbt.size(), 1024u);
  struct Case {
    const char* what;
    std::function<void(std::string& dbf, std::string& dbt)> damage;
    long lost;  // the record whose memo cannot be read
    const char* fault;
  } cases[] = {
      {"memo file cut short", [](std::string&, std::string& m) { m.resize(1024); }, 3, "outside the memo file"},
      {"bad block number", [&](std::string& d, std::string&) { d.replace(kHeader + 1 + 6, 10, "      9999"); }, 1,
       "outside the memo file"},
      {"block number of record 3 is no number",
       [&](std::string& d, std::string&) { d.replace(kHeader + 2 * kRecord + 1 + 6, 10, "     12x45"); }, 3,
       "holds no block number"},
  };
  const char* names[] = {"first ", "second", "third "};
  // Record 2 has no memo and reads as an empty text, just as the lost memo does. Only the error
  // count tells them apart.
  const char* notes[] = {"a note", "", "third note"};
  for (const Case& c : cases) {
    std::string d = good_dbf, m = good_dbt;
    c.damage(d, m);
    write_bytes(dbf, d);
    write_bytes(dbt, m);
    RecordingHandler handler;
    ASSERT_TRUE(table::open(dbf, table::Share::Exclusive)) << c.what;
    // The second pass shows that a failed read is not remembered as an empty memo: it raises
    // again, and the other records still read as before.
    for (int pass = 1; pass <= 2; ++pass) {
      long seen = 0;
      for (table::go_top(); !table::at_end(); table::skip()) {
        const long r = table::record_number();
        ++seen;
        EXPECT_EQ(table::field_get("NAME").text(), names[r - 1]) << c.what;
        const size_t before = handler.errors.size();
        const std::string note = table::field_get("NOTES").text();
        if (r == c.lost) {
          EXPECT_EQ(note, "") << c.what;
          ASSERT_EQ(handler.errors.size(), before + 1) << c.what;
          EXPECT_EQ(handler.last().gencode, rt::kErrDamaged) << c.what;
          EXPECT_EQ(handler.last().filename, dbt) << c.what;
          EXPECT_NE(handler.last().description.text().find(c.fault), std::string::npos)
              << c.what << ": " << handler.last().description.text();
        } else {
          EXPECT_EQ(note, notes[r - 1]) << c.what << ", record " << r;
          EXPECT_EQ(handler.errors.size(), before) << c.what << ", record " << r;
        }
      }
      // The scan must go on past the record with the lost memo and reach the end.
      EXPECT_EQ(seen, 3) << c.what << ", pass " << pass;
    }
    table::close();
  }
}

TEST_F(DamagedTest, AMemoWithoutItsEndIsNamed) {
  // Record 1's memo starts at block 1; its end bytes are overwritten.
  std::string memo = read_bytes(dbt);
  ASSERT_GE(memo.size(), 1024u);
  // Starts at 512 to leave the header block as it is, and replaces every end byte after it, so
  // that a search for the end finds none in the rest of the file.
  for (size_t i = 512; i < memo.size(); ++i)
    if (memo[i] == 0x1A) memo[i] = 'z';
  write_bytes(dbt, memo);
  RecordingHandler handler;
  ASSERT_TRUE(table::open(dbf, table::Share::Exclusive));
  EXPECT_EQ(table::field_get("NOTES").text(), "");
  ASSERT_EQ(handler.errors.size(), 1u);
  EXPECT_NE(handler.last().description.text().find("has no end"), std::string::npos);
}

TEST_F(DamagedTest, ATailPastTheCountedRecordsIsIgnored) {
  // An append cut off after its record was written but before the header was
  // updated: the earlier records are whole and the table opens.
  std::string bytes = read_bytes(dbf);
  bytes.pop_back();  // the end-of-file byte
  // Seven of the 21 bytes of a record, beginning with the blank that marks it as not deleted.
  bytes += std::string(" cut-of", 7);
  write_bytes(dbf, bytes);
  ASSERT_TRUE(table::open(dbf, table::Share::Exclusive));
  // The header's count decides and still says 2, so the bytes after the second record are not
  // taken for a third.
  EXPECT_EQ(table::record_count(), 2);
  table::go_to(2);
  EXPECT_EQ(table::field_get("NAME").text(), "second");
  ASSERT_TRUE(table::append_blank());
  table::field_set("NAME", Value("third"));
  table::close();
  ASSERT_TRUE(table::open(dbf, table::Share::Exclusive));
  EXPECT_EQ(table::record_count(), 3);
  table::go_to(3);
  // Read after a new open, so this is what the disk holds: the appended record took the place of
  // the cut-off tail instead of following it.
  EXPECT_EQ(table::field_get("NAME").text(), "third ");
}

}  // namespace
