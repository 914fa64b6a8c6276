#pragma once
// The journal of a pack: the records that move, written beside the table
// before any of them moves, so that a pack cut off at any moment is finished
// by the next open (rolled forward) or was never begun (rolled back).
//
// The journal file is the table's path with ".jnl" after it:
//
//   offset  size  meaning
//   0       8     "DBFPACK1"; written last, after the records are on the disk
//                 (a journal without it is incomplete and is thrown away)
//   8       2     the table's header length
//   10      2     its record length
//   12      4     the number of the first record the pack rewrites
//   16      4     the record count before the pack
//   20      4     the record count after it
//   24      3     the header's date after it (YY MM DD)
//   512     ...   the records from the first rewritten one to the last kept
//                 one, in their new order
//
// Applying a journal writes those records over the table from the first
// rewritten one, then the end-of-file byte, the header's count and date, cuts
// the file, and flushes it; it can be done again any number of times with the
// same result, so a pack cut off while it applies is applied again.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/table/os_file.h"

namespace table::pack_journal {

struct Plan {
  uint32_t header_length = 0;
  uint32_t record_length = 0;
  uint32_t first = 0;
  uint32_t old_count = 0;
  uint32_t new_count = 0;
  char date[3] = {0, 0, 0};

  uint64_t moved_bytes() const {
    return new_count + 1 > first ? static_cast<uint64_t>(new_count + 1 - first) * record_length : 0;
  }
};

std::string path_of(const std::string& table_path);

// Writing a journal: the moved records in order, then seal() puts them and
// the plan on the disk.
class Writer {
 public:
  // False with the fault when the file cannot be made.
  bool create(const std::string& path, std::string& fault);
  bool add(const char* records, size_t bytes);
  bool seal(const Plan& plan);
  OsFile& file() { return *m_file; }
  std::unique_ptr<OsFile> release() { return std::move(m_file); }

 private:
  std::unique_ptr<OsFile> m_file;
  uint64_t m_written = 0;
};

// Writes the journal's records, count and date into the table and flushes it.
bool apply(OsFile& journal, const Plan& plan, OsFile& table);
// Empties the journal (so a cut-off removal leaves nothing to apply), closes
// and removes it.
void discard(std::unique_ptr<OsFile> journal, const std::string& path);

// At open, before the table's header is read: finishes a pack that was cut
// off after its journal was sealed and throws away one that was not. False
// with the fault when a journal cannot be read or does not belong to the table.
bool recover(const std::string& table_path, OsFile& table, std::string& fault);

}  // namespace table::pack_journal
