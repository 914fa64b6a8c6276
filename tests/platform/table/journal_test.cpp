// A pack journal left behind by a pack cut off part-way, then damaged: the
// next open either finishes the pack (every record as after it) or refuses
// the table with the damaged-table error naming the journal, and then the
// table, its memo and the journal are as they were, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/table/crc32c.h"
#include "platform/table/dbf_format.h"
#include "platform/table/table.h"
#include "tests/platform/table/cut_off.h"
#include "tests/platform/table/test_support.h"

namespace {

using rt::Value;
using table_test::read_bytes;
using table_test::write_bytes;

constexpr size_t kFlag = 14;  // the table header's incomplete-transaction flag
constexpr size_t kHeadSize = 44;
constexpr size_t kSlotOffset = 512;
constexpr size_t kSlotBytes = 4 << 20;

uint32_t u32_at(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}

// The files of a table, its memo and its journal as a cut-off pack left them.
struct Files {
  std::string dbf, dbt, journal;
};

// A table whose pack moves its records in three blocks: 2,400 records of
// about 3,800 bytes, record 3 and every 7th deleted, a memo on every 50th.
// The pack is run once whole and then cut off after each of its writes.
struct Packs {
  table_test::TempDir dir;
  std::string dbf = dir.file("letters.dbf"), dbt = dir.file("letters.dbt"), journal = dbf + ".jnl";
  Files before;                    // the table before the pack
  std::string packed;              // the table after it
  std::vector<Files> uncommitted;  // cut off before the table was written
  std::vector<Files> committed;    // cut off after it was, the journal needed

  Packs() {
    std::vector<table::FieldSpec> fields = {{"N", 'N', 5}, {"M", 'M', 10}};
    for (int i = 0; i < 15; ++i) fields.push_back({"F" + std::to_string(i), 'C', 254});
    EXPECT_TRUE(table::create(dbf, fields));
    EXPECT_TRUE(table::open(dbf, table::Share::Exclusive));
    for (int n = 1; n <= 2400; ++n) {
      table::append_blank();
      table::field_set("N", Value(n));
      table::field_set("F0", Value("letter " + std::to_string(n)));
      table::field_set("F14", Value("tail " + std::to_string(n)));
      if (n % 50 == 0) table::field_set("M", Value("memo " + std::to_string(n)));
      if (n == 3 || n % 7 == 0) table::delete_record();
    }
    table::close();
    before = {read_bytes(dbf), read_bytes(dbt), ""};
    const auto pack = [] { table::pack(); };
    const long total = table_test::run_cut_off(dbf, -1, pack);
    packed = read_bytes(dbf);
    for (long left = 0; left < total; ++left) {
      restore(before);
      table_test::run_cut_off(dbf, left, pack);
      if (!std::filesystem::exists(journal)) continue;
      Files now{read_bytes(dbf), read_bytes(dbt), read_bytes(journal)};
      if (now.dbf[kFlag] != 0) committed.push_back(now);
      else if (now.dbf == before.dbf) uncommitted.push_back(now);
    }
  }
  void restore(const Files& f) {
    write_bytes(dbf, f.dbf);
    write_bytes(dbt, f.dbt);
    std::filesystem::remove(journal);
    if (!f.journal.empty()) write_bytes(journal, f.journal);
  }
};

struct JournalTest : ::testing::Test {
  static void SetUpTestSuite() { packs = std::make_unique<Packs>(); }
  static void TearDownTestSuite() { packs.reset(); }
  void TearDown() override {
    table::close_all();
    rt::set_error_handler(Value());
  }
  // The header's date is the day of the pack: the rest must be the same.
  static std::string undated(std::string dbf) { return dbf.replace(1, 3, 3, '\0'); }

  // Opens the table from these files and checks that it was refused, every
  // file as it was.
  void expect_refused(const Files& f, const std::string& what) {
    packs->restore(f);
    table_test::RecordingHandler handler;
    EXPECT_FALSE(table::open(packs->dbf, table::Share::Exclusive)) << what;
    table::close();
    ASSERT_EQ(handler.errors.size(), 1u) << what;
    EXPECT_EQ(handler.last().gencode, rt::kErrDamaged) << what;
    EXPECT_EQ(handler.last().filename, packs->journal) << what;
    EXPECT_EQ(handler.last().description.text().rfind("damaged table: ", 0), 0u)
        << what << ": " << handler.last().description.text();
    EXPECT_TRUE(read_bytes(packs->dbf) == f.dbf) << what << ": the table was written";
    EXPECT_TRUE(read_bytes(packs->dbt) == f.dbt) << what << ": the memo was written";
    if (f.journal.empty()) {
      EXPECT_FALSE(std::filesystem::exists(packs->journal)) << what;
    } else {
      EXPECT_TRUE(read_bytes(packs->journal) == f.journal) << what << ": the journal was written";
    }
  }
  // Opens the table from these files and checks that it is the table as
  // `expected` (before or after the pack), the journal gone.
  void expect_opened_as(const Files& f, const std::string& expected, const std::string& what) {
    packs->restore(f);
    table_test::RecordingHandler handler;
    EXPECT_TRUE(table::open(packs->dbf, table::Share::Exclusive)) << what;
    table::close();
    for (const auto& e : handler.errors) ADD_FAILURE() << what << ": " << e->description.text();
    EXPECT_TRUE(undated(read_bytes(packs->dbf)) == undated(expected)) << what;
    EXPECT_TRUE(read_bytes(packs->dbt) == f.dbt) << what << ": the memo was written";
    EXPECT_FALSE(std::filesystem::exists(packs->journal)) << what;
  }

  static std::unique_ptr<Packs> packs;
};

std::unique_ptr<Packs> JournalTest::packs;

// Where the block the journal's head names lies in it.
struct NamedBlock {
  size_t at = 0, size = 0, other_slot = 0;
};
NamedBlock named_block(const std::string& journal, const std::string& dbf) {
  const size_t slot = static_cast<uint8_t>(journal[23]);
  const size_t record_length = static_cast<uint8_t>(dbf[10]) | (static_cast<uint8_t>(dbf[11]) << 8);
  return {kSlotOffset + slot * kSlotBytes, u32_at(journal, 28) * record_length, kSlotOffset + (1 - slot) * kSlotBytes};
}

// CRC-32C a bit at a time, as the polynomial defines it.
uint32_t crc32c_by_bits(const char* p, size_t n) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= static_cast<uint8_t>(p[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0x82F63B78u : 0u);
  }
  return ~crc;
}

TEST(Crc32c, KnownValuesPiecesAndEveryLengthAndPlace) {
  const std::string text = "123456789";
  EXPECT_EQ(table::crc32c(text.data(), text.size()), 0xE3069283u);
  EXPECT_EQ(table::crc32c(nullptr, 0), 0u);
  std::string bytes(1000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 13);
  const uint32_t whole = table::crc32c(bytes.data(), bytes.size());
  for (size_t cut : {1u, 5u, 8u, 333u, 999u})
    EXPECT_EQ(table::crc32c(bytes.data() + cut, bytes.size() - cut, table::crc32c(bytes.data(), cut)), whole) << cut;
  // The processor's instruction (where there is one) takes the bytes eight
  // or four at a time: every start and length around those steps.
  for (size_t start = 0; start < 9; ++start)
    for (size_t n = 0; n < 40; ++n)
      EXPECT_EQ(table::crc32c(bytes.data() + start, n), crc32c_by_bits(bytes.data() + start, n)) << start << " " << n;
  bytes[500] ^= 0x10;
  EXPECT_NE(table::crc32c(bytes.data(), bytes.size()), whole);
}

TEST_F(JournalTest, ACutOffPackLeavesJournalsOfEachKind) {
  // After the first head and from the first block to the last.
  ASSERT_GE(packs->committed.size(), 6u);
  EXPECT_EQ(packs->committed.front().journal[23], 0);
  EXPECT_EQ(packs->committed.back().journal.substr(0, 8), "DBFPACK3");
  // The journal made, its first block written, its head written.
  EXPECT_EQ(packs->uncommitted.size(), 3u);
  for (const Files& f : packs->committed) expect_opened_as(f, packs->packed, "as left behind");
}

TEST_F(JournalTest, ADamagedJournalIsRefusedOrAppliedWhole) {
  // Replaces `size` bytes at `at` (the file grown to hold them) with random
  // bytes, at least one of them changed.
  const auto randomize = [](std::string& j, size_t at, size_t size, std::mt19937& random) {
    if (j.size() < at + size) j.resize(at + size, '\0');
    const std::string was = j.substr(at, size);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < size; ++i) j[at + i] = static_cast<char>(byte(random));
    if (j.compare(at, size, was) == 0) j[at] = static_cast<char>(~j[at]);
  };
  enum class Outcome { Refused, Applied };
  struct Case {
    std::string what;
    std::function<void(std::string& journal, const NamedBlock& block, std::mt19937& random)> damage;
    Outcome outcome;
    int draws = 1;  // random damage is tried more than once
  };
  std::vector<Case> cases;
  const struct {
    const char* name;
    size_t at, size;
  } head_fields[] = {{"magic", 0, 8},          {"header length", 8, 2},   {"record length", 10, 2},
                     {"first record", 12, 4},  {"old count", 16, 4},      {"date", 20, 3},
                     {"slot", 23, 1},          {"write position", 24, 4}, {"count", 28, 4},
                     {"read position", 32, 4}, {"block checksum", 36, 4}, {"head checksum", 40, 4}};
  for (const auto& f : head_fields)
    cases.push_back({std::string("random bytes in the head's ") + f.name,
                     [&, f](std::string& j, const NamedBlock&, std::mt19937& r) { randomize(j, f.at, f.size, r); },
                     Outcome::Refused, 3});
  const auto in_block = [](const NamedBlock& b, std::mt19937& r) {
    return b.at + std::uniform_int_distribution<size_t>(0, b.size - 16)(r);
  };
  cases.push_back({"random bytes in the named block's records",
                   [&](std::string& j, const NamedBlock& b, std::mt19937& r) { randomize(j, in_block(b, r), 16, r); },
                   Outcome::Refused, 3});
  cases.push_back({"random bytes in the other slot",
                   [&](std::string& j, const NamedBlock& b, std::mt19937& r) {
                     randomize(j, b.other_slot + std::uniform_int_distribution<size_t>(0, 4096)(r), 16, r);
                   },
                   Outcome::Applied, 3});
  cases.push_back({"write position and count zeroed",
                   [](std::string& j, const NamedBlock&, std::mt19937&) { j.replace(24, 8, 8, '\0'); },
                   Outcome::Refused});
  const auto cut_at = [](std::function<size_t(const NamedBlock&)> where) {
    return [where](std::string& j, const NamedBlock& b, std::mt19937&) { j.resize(where(b)); };
  };
  cases.push_back({"empty", cut_at([](const NamedBlock&) { return size_t{0}; }), Outcome::Refused});
  cases.push_back({"cut in the magic", cut_at([](const NamedBlock&) { return size_t{5}; }), Outcome::Refused});
  cases.push_back({"cut in the head", cut_at([](const NamedBlock&) { return size_t{30}; }), Outcome::Refused});
  cases.push_back(
      {"cut a byte short of the head", cut_at([](const NamedBlock&) { return kHeadSize - 1; }), Outcome::Refused});
  cases.push_back({"cut after the head", cut_at([](const NamedBlock&) { return kHeadSize; }), Outcome::Refused});
  cases.push_back(
      {"cut in the named block", cut_at([](const NamedBlock& b) { return b.at + b.size / 2; }), Outcome::Refused});
  cases.push_back({"cut a byte short of the named block's end",
                   cut_at([](const NamedBlock& b) { return b.at + b.size - 1; }), Outcome::Refused});

  // The first journal left behind (its first block in slot 0, the table not
  // yet written) and the last that names a block in slot 1 (two blocks
  // written, the next one's records already in slot 0).
  const std::vector<Files>& committed = packs->committed;
  std::vector<const Files*> states = {&committed.front()};
  for (auto f = committed.rbegin(); f != committed.rend(); ++f)
    if (f->journal[23] == 1) {
      states.push_back(&*f);
      break;
    }
  ASSERT_EQ(states.size(), 2u);
  std::mt19937 random(20261231);
  for (const Files* state : states) {
    const NamedBlock block = named_block(state->journal, state->dbf);
    ASSERT_GE(block.size, 16u);
    for (const Case& c : cases) {
      for (int draw = 0; draw < c.draws; ++draw) {
        Files damaged = *state;
        c.damage(damaged.journal, block, random);
        const std::string what =
            c.what + " (block at " + std::to_string(block.at) + ", draw " + std::to_string(draw) + ")";
        if (c.outcome == Outcome::Refused) {
          expect_refused(damaged, what);
        } else {
          expect_opened_as(damaged, packs->packed, what);
        }
      }
    }
  }
}

TEST_F(JournalTest, AFinishedPackDatesTheHeaderAsItsJournalSays) {
  // The day the pack began, not the day of the open that finishes it.
  const std::string day = "\x63\x0C\x1F";  // 31 December 1999
  for (const Files* state : {&packs->committed.front(), &packs->committed.back()}) {
    Files dated = *state;
    dated.journal.replace(20, 3, day);
    char crc[4];
    table::dbf::put_u32(crc, table::crc32c(dated.journal.data(), kHeadSize - 4));
    dated.journal.replace(kHeadSize - 4, 4, crc, 4);
    expect_opened_as(dated, packs->packed, "dated journal");
    EXPECT_EQ(read_bytes(packs->dbf).substr(1, 3), day);
  }
}

TEST_F(JournalTest, APackUnderWayWithoutItsJournalIsRefused) {
  for (const Files* state : {&packs->committed.front(), &packs->committed.back()}) {
    Files no_journal = *state;
    no_journal.journal.clear();
    expect_refused(no_journal, "journal removed");
  }
}

TEST_F(JournalTest, AJournalNeverCommittedIsDropped) {
  for (const Files& f : packs->uncommitted) expect_opened_as(f, packs->before.dbf, "never committed");
}

TEST_F(JournalTest, AJournalOfTheEarlierKindIsRefused) {
  // It has no checksums, and the table does not say whether its pack had begun.
  Files earlier = packs->committed.back();
  earlier.dbf[kFlag] = 0;
  earlier.journal.replace(0, 8, "DBFPACK2");
  expect_refused(earlier, "earlier kind");
}

}  // namespace
