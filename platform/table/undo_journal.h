#pragma once
// The undo journal of a table in exclusive use, which makes a record written
// over in place either old or new after a process is killed at any moment,
// never part of each: the system may cut a write off between two of the
// file's pages.
//
// Before a record is written over, its old bytes go whole into the journal,
// then the table is written, then the journal is cleared. So whenever the
// table may hold a record cut off, the journal holds that record whole, and
// the next open writes it back.
//
// The journal file is the table's path with ".undo" after it:
//
//   offset  size  meaning
//   0       8     "DBFUNDO1"; zeros once the record is written (cleared)
//   8       4     the table's header length
//   12      4     its record length
//   16      4     the record number
//   20      4     CRC-32C of the old record's bytes
//   24      4     CRC-32C of bytes 0-23
//   28      ...   the old record's bytes (record length)
//
// An entry whose checksums do not hold was itself cut off while written:
// the table was not yet touched, and it is thrown away. One that holds but
// does not fit the table is refused, with nothing written.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/table/os_file.h"

namespace table::undo_journal {

std::string path_of(const std::string& table_path);

// Where a record lies in the table.
struct Place {
  uint32_t header_length = 0;
  uint32_t record_length = 0;
  uint32_t recno = 0;
};

// Puts the record's bytes as the table holds them now into the journal, made
// at path on first use. False with the fault; nothing is written to the
// table then.
bool save(std::unique_ptr<OsFile>& journal, const std::string& path, OsFile& table, const Place& place,
          std::string& fault);
// After the record is written: the journal holds nothing to undo.
bool clear(OsFile& journal);
// Closes and removes the journal (the table is closed).
void discard(std::unique_ptr<OsFile> journal, const std::string& path);

// At open, before the table's header is read: writes back a record whose
// rewrite was cut off, and removes the journal. False with the fault, and
// nothing written, when an entry that holds does not fit the table.
bool recover(const std::string& table_path, OsFile& table, std::string& fault);

}  // namespace table::undo_journal
