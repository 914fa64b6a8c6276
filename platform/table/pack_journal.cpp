/*
 * Lets a pack move records inside a table and still be finished after a crash, by keeping the
 * moved records in a journal file first. Writer lays the records down behind a gap, and seal fills
 * the gap with the plan, which makes the journal count. apply copies the records into the table
 * and sets its date, count and end. recover deals with a journal found beside a table: it applies
 * a sealed one and drops an unsealed one. apply only reads the journal, so it can be repeated from
 * the start after a cut.
 */
#include "platform/table/pack_journal.h"

#include <cstring>
#include <vector>

#include "platform/table/dbf_format.h"

namespace table::pack_journal {

namespace {

constexpr char kMagic[8] = {'D', 'B', 'F', 'P', 'A', 'C', 'K', '1'};
// The records start here, past the head, so the head can be written last without touching them.
constexpr uint64_t kDataOffset = 512;
// 8 bytes of magic, two lengths of 2, three numbers of 4 and 3 bytes of date: 27.
constexpr size_t kHeadSize = 27;
constexpr size_t kCopyBytes = 4 << 20;

void put_u16(char* p, uint32_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>((v >> 8) & 0xFF);
}
// char may be signed: without the casts a byte such as 0xC8 would turn negative and spoil the high
// bits.
uint32_t get_u16(const char* p) { return static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8); }

// The plan's bytes, magic included.
std::string head_of(const Plan& plan) {
  std::string b(kHeadSize, '\0');
  std::memcpy(b.data(), kMagic, sizeof kMagic);
  put_u16(b.data() + 8, plan.header_length);
  put_u16(b.data() + 10, plan.record_length);
  dbf::put_u32(b.data() + 12, plan.first);
  dbf::put_u32(b.data() + 16, plan.old_count);
  dbf::put_u32(b.data() + 20, plan.new_count);
  std::memcpy(b.data() + 24, plan.date, 3);
  return b;
}

// True with the plan when the journal is sealed and holds every record it
// names.
bool read_plan(OsFile& journal, Plan& plan) {
  char b[kHeadSize];
  if (journal.read_at(0, b, kHeadSize) != static_cast<long long>(kHeadSize)) return false;
  if (std::memcmp(b, kMagic, sizeof kMagic) != 0) return false;
  plan.header_length = get_u16(b + 8);
  plan.record_length = get_u16(b + 10);
  plan.first = dbf::get_u32(b + 12);
  plan.old_count = dbf::get_u32(b + 16);
  plan.new_count = dbf::get_u32(b + 20);
  std::memcpy(plan.date, b + 24, 3);
  // Records count from 1, and a first of 0 would wrap around in apply's first - 1. The size check
  // refuses a journal shorter than its plan says.
  return plan.record_length > 0 && plan.first >= 1 && journal.size() >= kDataOffset + plan.moved_bytes();
}

}  // namespace

std::string path_of(const std::string& table_path) { return table_path + ".jnl"; }

bool Writer::create(const std::string& path, std::string& fault) {
  int oscode = 0;
  m_file = create_os_file(path, oscode);
  m_written = 0;
  if (!m_file) fault = "pack journal cannot be made (system code " + std::to_string(oscode) + ")";
  return m_file != nullptr;
}

bool Writer::add(const char* records, size_t bytes) {
  if (bytes == 0) return true;
  if (!m_file->write_at(kDataOffset + m_written, records, bytes)) return false;
  // Counted only after the write succeeded, since seal compares this sum with the plan.
  m_written += bytes;
  return true;
}

bool Writer::seal(const Plan& plan) {
  // The records on the disk before the head that makes them count.
  if (m_written != plan.moved_bytes() || !m_file->flush()) return false;
  std::string head = head_of(plan);
  // True means the head is on the disk too; the table must not be changed before that.
  return m_file->write_at(0, head.data(), head.size()) && m_file->flush();
}

bool apply(OsFile& journal, const Plan& plan, OsFile& table) {
  // Record 3 of a table with a 321-byte header and 50-byte records starts at 321 + 2 * 50 = 421.
  // The cast keeps the product from overflowing 32 bits.
  const uint64_t start = plan.header_length + static_cast<uint64_t>(plan.first - 1) * plan.record_length;
  const uint64_t total = plan.moved_bytes();
  std::vector<char> buf(kCopyBytes);
  for (uint64_t done = 0; done < total;) {
    size_t n = static_cast<size_t>(total - done < kCopyBytes ? total - done : kCopyBytes);
    if (journal.read_at(kDataOffset + done, buf.data(), n) != static_cast<long long>(n)) return false;
    if (!table.write_at(start + done, buf.data(), n)) return false;
    done += n;
  }
  const uint64_t end = start + total;
  char eof = dbf::kEndOfFile;
  // Date and count lie side by side at offsets 1 to 3 and 4 to 7 of the table, so one write sets
  // both.
  char part[7];
  std::memcpy(part, plan.date, 3);
  dbf::put_u32(part + 3, plan.new_count);
  return table.write_at(end, &eof, 1) && table.write_at(1, part, sizeof part) && table.truncate(end + 1) &&
         table.flush();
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
  Plan plan;
  if (!read_plan(*journal, plan)) {
    // Cut off before it was sealed: the table was not touched.
    discard(std::move(journal), path);
    return true;
  }
  char head[dbf::kPrefixSize];
  if (table.read_at(0, head, sizeof head) != static_cast<long long>(sizeof head)) {
    fault = "pack journal " + path + " belongs to no readable table";
    return false;
  }
  const uint32_t count = dbf::get_u32(head + 4);
  // The crash may have come before or after apply wrote the count, so the old and the new one both
  // fit. Any other count, or other lengths, means the journal was made for a different table,
  // which must stay untouched.
  if (get_u16(head + 8) != plan.header_length || get_u16(head + 10) != plan.record_length ||
      (count != plan.old_count && count != plan.new_count) || plan.first > plan.old_count ||
      plan.new_count > plan.old_count) {
    fault = "pack journal " + path + " does not belong to the table";
    return false;
  }
  // The journal stays on failure, so a later recover can apply it again.
  if (!apply(*journal, plan, table)) {
    fault = "pack journal " + path + " cannot be applied";
    return false;
  }
  discard(std::move(journal), path);
  return true;
}

}  // namespace table::pack_journal
