#pragma once
// Where the engine places its byte-range locks. Every process that shares a
// table uses this one scheme; the locks lie far past any table's data, so they
// never stand in the way of reading or writing records (Windows file locks
// are mandatory for the bytes they cover).
//
//   offset (from kLockBase)          length            lock
//   0                                1                 open mode (host only, below)
//   1                                1                 append lock
//   2                                kRecordSpan       file lock (covers every record lock)
//   2 + n                            1                 lock of record n (n >= 1)
//
// Rules:
//  (1) Locks are tried once and never waited for; a refused lock is reported
//      to the caller at once.
//  (2) A table holds at most one record lock; taking one releases the record
//      lock it held. A table that holds its file lock takes no record lock
//      (the file lock already covers it). Taking the file lock releases the
//      record lock first. So one handle never locks a range twice.
//  (3) The append lock is held only while one shared append extends the
//      file and writes the new record count into the header. A table opened
//      in shared use with a pack journal beside it is recovered under the
//      file lock (dbf_table.cpp (5)).
//  (4) Open mode, host only: an exclusive opener holds the open-mode byte
//      locked for writing, a shared opener for reading, for as long as the
//      table is open, so an exclusive opener keeps every other opener out.
//      On Windows the share mode of the open itself does this.
//  (5) Locks belong to the open handle (open-file-description locks on the
//      host), so two work areas of one process exclude each other as two
//      processes do, and closing one handle releases only its own locks.
//
// Who takes which lock, and in which order, on the framework's shared tables: framework/messaging/shared_table.h.
#include <cstdint>

namespace table::locks {

inline constexpr uint64_t kLockBase = 0x100000000ull;  // 4 GiB
inline constexpr uint64_t kRecordSpan = 0xFFFFFFFFull;

inline constexpr uint64_t kOpenModeOffset = kLockBase;
inline constexpr uint64_t kAppendOffset = kLockBase + 1;
inline constexpr uint64_t kFileOffset = kLockBase + 2;
inline constexpr uint64_t record_offset(uint64_t recno) { return kFileOffset + recno; }

}  // namespace table::locks
