/*
 * Keeps one record's old bytes in a side file, so that a change to that record can be taken back
 * at the next recovery. save copies the record from the table into the journal, clear voids the
 * entry while the file stays open, and discard closes and removes the file. recover writes a
 * verified entry back over the table and then drops the journal. An entry that is absent, voided
 * or cut off fails its checks and leaves the table as it is.
 */
#include "platform/table/undo_journal.h"

#include <cstring>
#include <vector>

#include "platform/os/file.h"
#include "platform/table/crc32c.h"
#include "platform/table/dbf_format.h"

namespace table::undo_journal {

namespace {

constexpr char kMagic[8] = {'D', 'B', 'F', 'U', 'N', 'D', 'O', '1'};
// Magic 8, header length 4, record length 4, record number 4, CRC of the record 4, CRC of the 24
// bytes before it 4; the record's bytes follow at 28.
constexpr size_t kHeadBytes = 28;

// Record numbers start at 1: with a header of 97 bytes and records of 20, record 3 lies at 97 + 2
// * 20 = 137.
uint64_t record_offset(const Place& p) {
  return p.header_length + static_cast<uint64_t>(p.recno - 1) * p.record_length;
}

// The entry read back: false when there is none, or it was cut off.
bool read_entry(OsFile& journal, Place& place, std::vector<char>& bytes) {
  char head[kHeadBytes];
  if (journal.read_at(0, head, sizeof head) != static_cast<long long>(sizeof head)) return false;
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return false;
  if (crc32c(head, 24) != dbf::get_u32(head + 24)) return false;
  place.header_length = dbf::get_u32(head + 8);
  place.record_length = dbf::get_u32(head + 12);
  place.recno = dbf::get_u32(head + 16);
  // Bounds the buffer before it is sized; a table header holds the length in 16 bits.
  if (place.record_length == 0 || place.record_length > 0xFFFF) return false;
  bytes.resize(place.record_length);
  if (journal.read_at(kHeadBytes, bytes.data(), bytes.size()) != static_cast<long long>(bytes.size())) return false;
  return crc32c(bytes.data(), bytes.size()) == dbf::get_u32(head + 20);
}

// The entry names a whole record of this table.
bool fits(OsFile& table, const Place& place) {
  char prefix[12];
  if (table.read_at(0, prefix, sizeof prefix) != static_cast<long long>(sizeof prefix)) return false;
  uint32_t header_length = static_cast<uint8_t>(prefix[8]) | (static_cast<uint8_t>(prefix[9]) << 8);
  uint32_t record_length = static_cast<uint8_t>(prefix[10]) | (static_cast<uint8_t>(prefix[11]) << 8);
  // The test for recno >= 1 must stand before record_offset, which subtracts 1 from it.
  return place.header_length == header_length && place.record_length == record_length && place.recno >= 1 &&
         record_offset(place) + place.record_length <= table.size();
}

}  // namespace

std::string path_of(const std::string& table_path) { return table_path + ".undo"; }

// Must run before the record is overwritten, as the old bytes are read from the table itself. The
// first call creates the journal; later ones reuse the open file and replace its entry at offset
// 0.
bool save(std::unique_ptr<OsFile>& journal, const std::string& path, OsFile& table, const Place& place,
          std::string& fault) {
  if (!journal) {
    int oscode = 0;
    journal = create_os_file(path, oscode);
    if (!journal) {
      fault = "undo journal cannot be made (system code " + std::to_string(oscode) + ")";
      return false;
    }
  }
  std::vector<char> entry(kHeadBytes + place.record_length);
  char* old = entry.data() + kHeadBytes;
  if (table.read_at(record_offset(place), old, place.record_length) != static_cast<long long>(place.record_length)) {
    fault = "record cannot be read";
    return false;
  }
  std::memcpy(entry.data(), kMagic, sizeof kMagic);
  dbf::put_u32(entry.data() + 8, place.header_length);
  dbf::put_u32(entry.data() + 12, place.record_length);
  dbf::put_u32(entry.data() + 16, place.recno);
  dbf::put_u32(entry.data() + 20, crc32c(old, place.record_length));
  // Computed last, since it also covers the record's CRC at offset 20.
  dbf::put_u32(entry.data() + 24, crc32c(entry.data(), 24));
  // One write: a later entry is never longer than the first (one table).
  if (!journal->write_at(0, entry.data(), entry.size())) {
    fault = "undo journal write failed";
    return false;
  }
  return true;
}

// Zeroing the magic is enough, because read_entry refuses the entry at its first comparison.
bool clear(OsFile& journal) {
  const char zeros[sizeof kMagic] = {};
  return journal.write_at(0, zeros, sizeof zeros);
}

void discard(std::unique_ptr<OsFile> journal, const std::string& path) {
  if (!journal) return;
  journal.reset();
  os::remove(path);
}

bool recover(const std::string& table_path, OsFile& table, std::string& fault) {
  const std::string path = path_of(table_path);
  if (!os::exists(path)) return true;
  int oscode = 0;
  std::unique_ptr<OsFile> journal = open_os_file(path, FileShare::Exclusive, oscode);
  if (!journal) {
    fault = "undo journal " + path + " cannot be opened (system code " + std::to_string(oscode) + ")";
    return false;
  }
  Place place;
  std::vector<char> old;
  if (read_entry(*journal, place, old)) {
    if (!fits(table, place)) {
      fault = "undo journal " + path + " does not belong to the table";
      return false;
    }
    // Flushed before the entry is cleared: until the old bytes are on the disk, the journal must
    // be able to supply them again. Repeating the undo writes the same bytes, so a recovery cut
    // off here can simply run again.
    if (!table.write_at(record_offset(place), old.data(), old.size()) || !table.flush()) {
      fault = "undo journal " + path + " cannot be applied";
      return false;
    }
  }
  // Cleared first, so that a removal cut off leaves nothing to undo.
  clear(*journal);
  discard(std::move(journal), path);
  return true;
}

}  // namespace table::undo_journal
