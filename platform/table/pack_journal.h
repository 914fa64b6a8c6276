#pragma once
// The journal of a pack, which makes a pack cut off at any moment finished by
// the next open (rolled forward) or never begun (rolled back).
//
// A pack moves the kept records behind the first deleted one toward the
// front, a block at a time. Before a block is written over the table, the
// block's records go into one of two slots of the journal, and then the
// journal's head names that slot and where the pack stands. So at any moment
// the head names a block whose records are whole in the journal, and every
// record the pack has not yet read is still in its place in the table (a
// block is only ever written in front of what remains to be read).
//
// The table says that a pack is under way: byte 14 of its header (the
// incomplete-transaction flag, dbf_format.h) is set after the first head is
// written and before the pack's first write to the table, and cleared after
// its last. At open, a journal beside a table without the flag is thrown away
// (the pack had not begun to write the table, or had finished it); with the
// flag, the journal is applied only when its head and the block it names
// verify, and otherwise nothing is written and the open fails. A table with
// the flag and no journal cannot be finished either.
//
// The journal file is the table's path with ".jnl" after it:
//
//   offset  size  meaning
//   0       8     "DBFPACK3"
//   8       2     the table's header length
//   10      2     its record length
//   12      4     the first record the pack rewrites
//   16      4     the record count before the pack
//   20      3     the header's date after it (YY MM DD)
//   23      1     the slot of the last block (0 or 1)
//   24      4     the record number where that block's records go
//   28      4     how many records it holds
//   32      4     the first record of the table not yet read
//   36      4     CRC-32C (crc32c.h) of that block's records in its slot
//   40      4     CRC-32C of bytes 0 to 39
//   512     ...   slot 0, then slot 1 (kSlotBytes each)
// Numbers are little-endian. The head is written in one piece after its
// block's records.
//
// Finishing a pack (now or at the next open) writes the named block again,
// moves the rest, writes the end-of-file byte, the header's count and date,
// cuts the file, flushes it and clears the flag; the journal is emptied and
// removed last.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/table/dbf_format.h"
#include "platform/table/os_file.h"

namespace table::pack_journal {

struct Plan {
  uint32_t header_length = 0;
  uint32_t record_length = 0;
  uint32_t first = 0;  // the first deleted record: nothing in front of it moves
  uint32_t old_count = 0;
  dbf::UpdateDate date;  // the header's after the pack
};

std::string path_of(const std::string& table_path);

// True when a table's header (its first 32 bytes) says a pack is under way.
bool under_way(const char* table_prefix);

// Packs the table by plan through a new journal at journal_path; the new
// count on success. False with the fault: when the table was not yet touched,
// `untouched` is true and the journal is gone; otherwise the journal stays for
// the next open to finish the pack.
bool pack(OsFile& table, const Plan& plan, const std::string& journal_path, uint32_t& new_count, bool& untouched,
          std::string& fault);

// Empties the journal, closes and removes it.
void discard(std::unique_ptr<OsFile> journal, const std::string& path);

// At open, before the table's header is read: finishes a pack that was cut
// off and throws away a journal that is not needed. False with the fault,
// nothing written, when a journal that is needed does not verify or does not
// belong to the table.
bool recover(const std::string& table_path, OsFile& table, std::string& fault);

}  // namespace table::pack_journal
