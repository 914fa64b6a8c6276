#include "platform/table/pack_journal.h"

#include <cstring>
#include <vector>

#include "platform/table/crc32c.h"
#include "platform/table/dbf_format.h"

namespace table::pack_journal {

namespace {

constexpr char kMagic[8] = {'D', 'B', 'F', 'P', 'A', 'C', 'K', '3'};
// The earlier journal, without checksums: the table it belongs to does not
// say whether its pack had begun to write it.
constexpr char kUncheckedMagic[8] = {'D', 'B', 'F', 'P', 'A', 'C', 'K', '2'};
constexpr size_t kHeadChecked = 40;  // the head's bytes its own checksum covers
constexpr size_t kHeadSize = kHeadChecked + 4;
constexpr uint64_t kSlotOffset = 512;
constexpr size_t kSlotBytes = 4 << 20;

void put_u16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
// char may be signed: without the casts a byte such as 0xC8 would turn negative and spoil the high
// bits.
uint32_t get_u16(const char* p) { return static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8); }

// Where a pack stands: the last block put in the journal.
struct Block {
  uint32_t slot = 0;
  uint32_t write_at = 0;   // its records' new place (record number)
  uint32_t records = 0;    // how many it holds
  uint32_t read_from = 0;  // the first record not yet read
  uint32_t crc = 0;        // of its records
};

uint64_t record_offset(const Plan& plan, uint32_t recno) {
  return plan.header_length + static_cast<uint64_t>(recno - 1) * plan.record_length;
}
uint64_t slot_offset(uint32_t slot) { return kSlotOffset + static_cast<uint64_t>(slot) * kSlotBytes; }

std::string head_of(const Plan& plan, const Block& b) {
  std::string h(kHeadSize, '\0');
  std::memcpy(h.data(), kMagic, sizeof kMagic);
  put_u16(h.data() + 8, plan.header_length);
  put_u16(h.data() + 10, plan.record_length);
  dbf::put_u32(h.data() + 12, plan.first);
  dbf::put_u32(h.data() + 16, plan.old_count);
  h[20] = static_cast<char>(plan.date.year);
  h[21] = static_cast<char>(plan.date.month);
  h[22] = static_cast<char>(plan.date.day);
  h[23] = static_cast<char>(b.slot);
  dbf::put_u32(h.data() + 24, b.write_at);
  dbf::put_u32(h.data() + 28, b.records);
  dbf::put_u32(h.data() + 32, b.read_from);
  dbf::put_u32(h.data() + 36, b.crc);
  dbf::put_u32(h.data() + kHeadChecked, crc32c(h.data(), kHeadChecked));
  return h;
}

// The plan and the last block from a head that verifies; false with the
// fault otherwise.
bool read_head(OsFile& journal, Plan& plan, Block& b, std::string& fault) {
  char h[kHeadSize];
  long long got = journal.read_at(0, h, kHeadSize);
  if (got < static_cast<long long>(sizeof kMagic) || std::memcmp(h, kMagic, sizeof kMagic) != 0) {
    fault = "has no head";
    return false;
  }
  if (got != static_cast<long long>(kHeadSize) || crc32c(h, kHeadChecked) != dbf::get_u32(h + kHeadChecked)) {
    fault = "has a damaged head";
    return false;
  }
  plan.header_length = get_u16(h + 8);
  plan.record_length = get_u16(h + 10);
  plan.first = dbf::get_u32(h + 12);
  plan.old_count = dbf::get_u32(h + 16);
  plan.date = {static_cast<uint8_t>(h[20]), static_cast<uint8_t>(h[21]), static_cast<uint8_t>(h[22])};
  b.slot = static_cast<uint8_t>(h[23]);
  b.write_at = dbf::get_u32(h + 24);
  b.records = dbf::get_u32(h + 28);
  b.read_from = dbf::get_u32(h + 32);
  b.crc = dbf::get_u32(h + 36);
  return true;
}

// The head's plan fits the table as the pack left it (its header's first
// 32 bytes in prefix); false with the fault otherwise.
bool fits(OsFile& table, const char* prefix, const Plan& plan, const Block& b, std::string& fault) {
  const uint64_t end = plan.old_count + uint64_t{1};
  // The records not yet read are all still there (the file is cut only after the last block).
  const bool unread_there =
      b.read_from == end || table.size() >= plan.header_length + plan.old_count * uint64_t{plan.record_length};
  if (get_u16(prefix + 8) != plan.header_length || get_u16(prefix + 10) != plan.record_length ||
      plan.record_length == 0 || dbf::get_u32(prefix + 4) > plan.old_count || plan.first < 1 || b.slot > 1 ||
      b.write_at < plan.first || uint64_t{b.write_at} + b.records > b.read_from || b.read_from > end ||
      uint64_t{b.records} * plan.record_length > kSlotBytes || !unread_there) {
    fault = "does not belong to the table";
    return false;
  }
  return true;
}

// The records of the block the head names, as they were written.
bool read_block(OsFile& journal, const Plan& plan, const Block& b, std::vector<char>& records, std::string& fault) {
  records.resize(static_cast<size_t>(b.records) * plan.record_length);
  if (journal.read_at(slot_offset(b.slot), records.data(), records.size()) != static_cast<long long>(records.size())) {
    fault = "is cut short in its last block";
    return false;
  }
  if (crc32c(records.data(), records.size()) != b.crc) {
    fault = "has damaged records in its last block";
    return false;
  }
  return true;
}

bool set_under_way(OsFile& table, bool on) {
  char flag = on ? 1 : 0;
  return table.write_at(dbf::kTransactionFlagOffset, &flag, 1);
}

// Moves the kept records from `from` on (read_from) to write_at and on, a
// block at a time, each through the journal; then the end, count, date, cut
// and flush, and the flag cleared. `last` is the block the journal names
// (none yet: records 0). `untouched` is true until the flag is set, before
// the first write to the table.
bool move_rest(OsFile& table, OsFile& journal, const Plan& plan, Block last, uint32_t& new_count, bool& untouched) {
  const size_t len = plan.record_length;
  const uint32_t per_block = static_cast<uint32_t>(kSlotBytes / len) > 0 ? static_cast<uint32_t>(kSlotBytes / len) : 1;
  std::vector<char> in(static_cast<size_t>(per_block) * len), out(in.size());
  uint32_t write_at = last.write_at + last.records;
  for (uint32_t r = last.read_from; r <= plan.old_count;) {
    uint32_t n = plan.old_count - r + 1 < per_block ? plan.old_count - r + 1 : per_block;
    size_t want = static_cast<size_t>(n) * len;
    if (table.read_at(record_offset(plan, r), in.data(), want) != static_cast<long long>(want)) return false;
    size_t used = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const char* rec = in.data() + static_cast<size_t>(i) * len;
      if (rec[0] == dbf::kDeleted) continue;
      std::memcpy(out.data() + used, rec, len);
      used += len;
    }
    // The block into the other slot, then the head naming it, then the table.
    Block b{last.records == 0 && last.read_from == plan.first ? 0u : 1u - last.slot, write_at,
            static_cast<uint32_t>(used / len), r + n, crc32c(out.data(), used)};
    std::string head = head_of(plan, b);
    if (!journal.write_at(slot_offset(b.slot), out.data(), used) || !journal.write_at(0, head.data(), head.size()))
      return false;
    if (untouched) {
      untouched = false;
      if (!set_under_way(table, true)) return false;
    }
    if (used > 0 && !table.write_at(record_offset(plan, write_at), out.data(), used)) return false;
    write_at += b.records;
    r += n;
    last = b;
  }
  new_count = write_at - 1;
  char eof = dbf::kEndOfFile;
  char update[dbf::kUpdateSize];
  dbf::put_update(update, plan.date, new_count);
  const uint64_t end = record_offset(plan, write_at);
  return table.write_at(end, &eof, 1) && table.write_at(dbf::kUpdateOffset, update, sizeof update) &&
         table.truncate(end + 1) && table.flush() && set_under_way(table, false) && table.flush();
}

}  // namespace

std::string path_of(const std::string& table_path) { return table_path + ".jnl"; }

bool under_way(const char* table_prefix) { return table_prefix[dbf::kTransactionFlagOffset] != 0; }

bool pack(OsFile& table, const Plan& plan, const std::string& journal_path, uint32_t& new_count, bool& untouched,
          std::string& fault) {
  untouched = true;
  int oscode = 0;
  std::unique_ptr<OsFile> journal = create_os_file(journal_path, oscode);
  if (!journal) {
    fault = "pack journal cannot be made (system code " + std::to_string(oscode) + ")";
    return false;
  }
  Block none{0, plan.first, 0, plan.first, 0};
  if (!move_rest(table, *journal, plan, none, new_count, untouched)) {
    fault = "write failed";
    if (untouched) discard(std::move(journal), journal_path);
    return false;
  }
  discard(std::move(journal), journal_path);
  return true;
}

void discard(std::unique_ptr<OsFile> journal, const std::string& path) {
  if (journal) {
    // Emptied first, so that a journal whose removal fails reads as unsealed and is not applied
    // again. It is closed before the removal because Windows does not delete a file held open
    // without delete sharing.
    journal->truncate(0);
    journal.reset();
  }
  os::remove(path);
}

bool recover(const std::string& table_path, OsFile& table, std::string& fault) {
  const std::string path = path_of(table_path);
  if (!os::exists(path)) return true;
  int oscode = 0;
  std::unique_ptr<OsFile> journal = open_os_file(path, FileShare::Exclusive, oscode);
  if (!journal) {
    fault = "pack journal cannot be opened (system code " + std::to_string(oscode) + ")";
    return false;
  }
  char prefix[dbf::kPrefixSize];
  if (table.read_at(0, prefix, sizeof prefix) != static_cast<long long>(sizeof prefix)) {
    fault = "pack journal " + path + " belongs to no readable table";
    return false;
  }
  // Every check comes before the first write: a journal that is refused
  // leaves the table, its memo and the journal as they were, for repair.
  if (!under_way(prefix)) {
    char magic[sizeof kUncheckedMagic];
    if (journal->read_at(0, magic, sizeof magic) == static_cast<long long>(sizeof magic) &&
        std::memcmp(magic, kUncheckedMagic, sizeof magic) == 0) {
      fault = "pack journal " + path + " is of an earlier kind that cannot be checked";
      return false;
    }
    // The pack had not begun to write the table, or had finished it.
    discard(std::move(journal), path);
    return true;
  }
  Plan plan;
  Block last;
  std::vector<char> records;
  if (!read_head(*journal, plan, last, fault) || !fits(table, prefix, plan, last, fault) ||
      !read_block(*journal, plan, last, records, fault)) {
    fault = "pack journal " + path + " " + fault;
    return false;
  }
  // The named block again (it may have been cut off), then the rest.
  uint32_t new_count = 0;
  bool untouched = false;
  if ((!records.empty() && !table.write_at(record_offset(plan, last.write_at), records.data(), records.size())) ||
      !move_rest(table, *journal, plan, last, new_count, untouched)) {
    fault = "pack journal " + path + " cannot be applied";
    return false;
  }
  discard(std::move(journal), path);
  return true;
}

}  // namespace table::pack_journal
