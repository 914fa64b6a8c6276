#include "platform/table/pack_journal.h"

#include <cstring>
#include <vector>

#include "platform/table/dbf_format.h"

namespace table::pack_journal {

namespace {

constexpr char kMagic[8] = {'D', 'B', 'F', 'P', 'A', 'C', 'K', '2'};
constexpr size_t kHeadSize = 36;
constexpr uint64_t kSlotOffset = 512;
constexpr size_t kSlotBytes = 4 << 20;

void put_u16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
uint32_t get_u16(const char* p) { return static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8); }

// Where a pack stands: the last block put in the journal.
struct Block {
  uint32_t slot = 0;
  uint32_t write_at = 0;   // its records' new place (record number)
  uint32_t records = 0;    // how many it holds
  uint32_t read_from = 0;  // the first record not yet read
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
  std::memcpy(h.data() + 20, plan.date, 3);
  h[23] = static_cast<char>(b.slot);
  dbf::put_u32(h.data() + 24, b.write_at);
  dbf::put_u32(h.data() + 28, b.records);
  dbf::put_u32(h.data() + 32, b.read_from);
  return h;
}

// True with the plan and the block when the journal has a head.
bool read_head(OsFile& journal, Plan& plan, Block& b) {
  char h[kHeadSize];
  if (journal.read_at(0, h, kHeadSize) != static_cast<long long>(kHeadSize)) return false;
  if (std::memcmp(h, kMagic, sizeof kMagic) != 0) return false;
  plan.header_length = get_u16(h + 8);
  plan.record_length = get_u16(h + 10);
  plan.first = dbf::get_u32(h + 12);
  plan.old_count = dbf::get_u32(h + 16);
  std::memcpy(plan.date, h + 20, 3);
  b.slot = static_cast<uint8_t>(h[23]);
  b.write_at = dbf::get_u32(h + 24);
  b.records = dbf::get_u32(h + 28);
  b.read_from = dbf::get_u32(h + 32);
  return true;
}

// The block of the journal's slot written over the table.
bool put_block(OsFile& journal, OsFile& table, const Plan& plan, const Block& b, std::vector<char>& buf) {
  size_t n = static_cast<size_t>(b.records) * plan.record_length;
  if (n == 0) return true;
  if (n > buf.size()) buf.resize(n);
  return journal.read_at(slot_offset(b.slot), buf.data(), n) == static_cast<long long>(n) &&
         table.write_at(record_offset(plan, b.write_at), buf.data(), n);
}

// Moves the kept records from `from` on (read_from) to write_at and on, a
// block at a time, each through the journal; then the end, count, date, cut
// and flush. `last` is the block the journal names (none yet: records 0).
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
            static_cast<uint32_t>(used / len), r + n};
    std::string head = head_of(plan, b);
    if (!journal.write_at(slot_offset(b.slot), out.data(), used) || !journal.write_at(0, head.data(), head.size()))
      return false;
    untouched = false;
    if (used > 0 && !table.write_at(record_offset(plan, write_at), out.data(), used)) return false;
    write_at += b.records;
    r += n;
    last = b;
  }
  new_count = write_at - 1;
  char eof = dbf::kEndOfFile;
  char part[7];
  std::memcpy(part, plan.date, 3);
  dbf::put_u32(part + 3, new_count);
  const uint64_t end = record_offset(plan, write_at);
  return table.write_at(end, &eof, 1) && table.write_at(1, part, sizeof part) && table.truncate(end + 1) &&
         table.flush();
}

}  // namespace

std::string path_of(const std::string& table_path) { return table_path + ".jnl"; }

bool pack(OsFile& table, const Plan& plan, const std::string& journal_path, uint32_t& new_count, bool& untouched,
          std::string& fault) {
  untouched = true;
  int oscode = 0;
  std::unique_ptr<OsFile> journal = create_os_file(journal_path, oscode);
  if (!journal) {
    fault = "pack journal cannot be made (system code " + std::to_string(oscode) + ")";
    return false;
  }
  Block none{0, plan.first, 0, plan.first};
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
  Plan plan;
  Block last;
  if (!read_head(*journal, plan, last)) {
    // Cut off before its first block: the table was not touched.
    discard(std::move(journal), path);
    return true;
  }
  char head[dbf::kPrefixSize];
  if (table.read_at(0, head, sizeof head) != static_cast<long long>(sizeof head)) {
    fault = "pack journal " + path + " belongs to no readable table";
    return false;
  }
  if (get_u16(head + 8) != plan.header_length || get_u16(head + 10) != plan.record_length || plan.record_length == 0 ||
      dbf::get_u32(head + 4) > plan.old_count || plan.first < 1 || last.slot > 1 ||
      last.write_at + last.records > last.read_from || last.read_from > plan.old_count + 1 ||
      static_cast<uint64_t>(last.records) * plan.record_length > kSlotBytes) {
    fault = "pack journal " + path + " does not belong to the table";
    return false;
  }
  // The named block again (it may have been cut off), then the rest.
  std::vector<char> buf;
  uint32_t new_count = 0;
  bool untouched = false;
  if (!put_block(*journal, table, plan, last, buf) || !move_rest(table, *journal, plan, last, new_count, untouched)) {
    fault = "pack journal " + path + " cannot be applied";
    return false;
  }
  discard(std::move(journal), path);
  return true;
}

}  // namespace table::pack_journal
