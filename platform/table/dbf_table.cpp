// One open table.
//
// Invariants of writing: what a process killed at any moment leaves behind
// (the crash tests also cut the writes off at each one in turn). The next
// open finds each append and each pack either not done or done, never half.
//  (1) In exclusive use an appended or changed record is held in memory
//      until it is left: moved off, committed, unlocked, its table closed,
//      or written with what else is pending (work_areas.cpp: write_pending
//      when an event handler returns to the window kit's loop, commit before
//      the kit shows a message box). Only then is it written, with every
//      field it was given so far, so a blank record is never appended by a
//      crash; a kill before that leaves the table as it was. A scan that
//      changes nothing writes nothing. In shared use the blank record is
//      written at once (7).
//  (2) The appended record is written with the end-of-file byte after it
//      first, the header's count after: the count never counts a record
//      whose bytes are not yet in the file. A kill between the two leaves an
//      uncounted tail, which the next open ignores and the next append
//      overwrites.
//  (3) A memo text is written to fresh blocks before the record takes the new
//      block number (memo_file.h), so a record never points at a text that is
//      not there; a kill leaves at most unused blocks.
//  (4) Pack leaves every record in front of the first deleted one where it
//      is. The kept records behind it move toward the front a block (4 MB)
//      at a time, each block first into the pack journal (pack_journal.h),
//      whose head then names it and the first record not yet read, and only
//      then over the table; a block is always written in front of what
//      remains to be read. The header's pack flag is set after the first
//      head and before the first write to the table. The end-of-file byte,
//      the count, the date, the cut and a flush come last, then the flag is
//      cleared; the journal is emptied and removed after them. Pack never
//      writes the memo file. The order of the writes is what makes this
//      hold: a killed process loses none of the writes it made.
//  (5) An open looks for a pack journal before it reads the header. Beside
//      a table whose pack flag is set it is finished: the block its head
//      names is written again (it may have been cut off) and the pack goes
//      on from the record the head names, but only when the head and that
//      block verify against their checksums; otherwise nothing is written
//      and the open fails with the damaged-table error naming the journal,
//      as it does for a table whose flag is set and whose journal is gone.
//      Beside a table without the flag it is thrown away: the pack had not
//      begun to write the table, or had finished. In shared use this is done
//      under the file lock; when that is refused the open fails as a sharing
//      violation.
//  (5a) In exclusive use a record written over in place has its old bytes
//      whole in the undo journal (undo_journal.h) first, and the journal is
//      cleared once the record is written: a kill cuts a write off between
//      two pages of the file, and the next open writes the old record back.
//      So a changed record is old or new, never part of each. It is looked
//      for before the pack journal, under the same lock in shared use.
//  (6) A table whose header or records could not be read is never written:
//      the open fails, or (a read failing later) every write is refused. A
//      memo that cannot be read raises the damaged-memo error naming the memo
//      file each time it is read; every other field and record stays
//      readable, and nothing more is written to that table.
//
// Locks (lock_scheme.h for where they lie and their rules (1)-(5)):
//  (7) A shared append takes the append lock, writes the blank record as in
//      (2) and lets the lock go: the other openers see the new record at once
//      and its number is the writer's, so in shared use a crash can leave a
//      blank record. An exclusive open needs no lock: no other process can
//      open the table.
//      How the shared tables guard it while its fields are set: framework/messaging/shared_table.h.
//  (8) Pack needs exclusive use (work_areas.cpp refuses it otherwise).
//
// On the disk (a power cut):
//  (9) What was written is on the disk once commit returns: the memo file
//      is flushed first, then the pending record and the count are written
//      and the table file is flushed, then the undo journal (a cleared entry
//      must not outlive the record it undoes), so a record still held when commit
//      is called never reaches the disk before the memo blocks it points
//      at. A file not written since the last commit is not flushed again.
//      What is written without a commit reaches the disk when the system
//      writes its cache.
//
// Who changes what:
//   record bytes        write_record: the current record when it is left,
//                       committed, unlocked, closed or flushed (the end of
//                       an event, a message box); write_appended;
//                       pack_journal (pack, recover)
//   header count, date  write_header_count, from write_appended (2);
//                       pack_journal (pack, recover); both through
//                       dbf::put_update
//   memo blocks         MemoFile::write, from set()
//   pack journal        pack_journal::pack (from pack), recover (from open)
//   undo journal        write_record (exclusive use), recover (from open)
//   on the disk         commit: memo file, table file, undo journal (9); pack
#include "platform/table/dbf_table.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"
#include "platform/table/lock_scheme.h"
#include "platform/table/pack_journal.h"
#include "platform/table/table_errors.h"
#include "platform/table/undo_journal.h"

namespace table {

namespace {

// A mapped window is moved on with the scan and the one behind it unmapped,
// so a scan of any table holds at most this much of it in memory.
constexpr size_t kMappedWindowBytes = 8 * 1024 * 1024;
// Where a mapped window begins and ends in the file: the size of the large
// pages the system may hold a file's cache in.
constexpr uint64_t kMappedAlign = 2 * 1024 * 1024;
// Where the file cannot be mapped: records read into a buffer this large.
constexpr size_t kBufferBytes = 64 * 1024;
constexpr long kPrefetchRecords = 6;  // how far ahead a scan asks for records
constexpr size_t kPackBlockBytes = 4 << 20;  // what pack reads and writes at a time
const rt::ValueList kNoArguments;            // a filter takes none

bool ends_with_ci(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return rt::same_name(std::string_view(s).substr(s.size() - suffix.size()), suffix);
}

// The memo file's names to try: the table's extension with its last letter
// made T in the same case, then both cases (the host's names are
// case-sensitive, the files may come from elsewhere).
std::vector<std::string> memo_candidates(const std::string& path) {
  std::string base = path;
  std::vector<std::string> out;
  if (ends_with_ci(path, ".dbf")) {
    base = path.substr(0, path.size() - 4);
    std::string ext = path.substr(path.size() - 4);
    ext[3] = ext[3] == 'F' ? 'T' : 't';
    out.push_back(base + ext);
  }
  for (const char* ext : {".dbt", ".DBT"})
    if (out.empty() || out.front() != base + ext) out.push_back(base + ext);
  return out;
}

// An open failure: refused by the system (code 21 with its code) or a
// damaged file (code 32, naming it). False, for the caller to return.
bool open_refused(DbfTable::OpenFailure& why, int oscode) {
  why.gencode = rt::kErrOpen;
  why.oscode = oscode;
  why.fault = "Open error";
  return false;
}

bool found_damaged(DbfTable::OpenFailure& why, std::string file, std::string fault) {
  why.gencode = rt::kErrDamaged;
  why.file = std::move(file);
  why.fault = std::move(fault);
  return false;
}

}  // namespace

std::unique_ptr<DbfTable> DbfTable::open(const std::string& path, FileShare share, OpenFailure& why) {
  why = OpenFailure{};
  why.file = path;
  int oscode = 0;
  auto file = open_os_file(path, share, oscode);
  if (!file) {
    open_refused(why, oscode);
    return nullptr;
  }
  std::unique_ptr<DbfTable> t(new DbfTable);
  t->m_path = path;
  t->m_share = share;
  t->m_file = std::move(file);
  if (!t->recover_journal(why) || !t->check_header(t->read_header(), why) || !t->open_memo(why)) return nullptr;
  t->start_at_first_record();
  return t;
}

// (5a), (5): a rewrite cut off earlier is undone, then a pack cut off
// earlier is finished or thrown away.
bool DbfTable::recover_journal(OpenFailure& why) {
  if (!os::exists(undo_journal::path_of(m_path)) && !os::exists(pack_journal::path_of(m_path))) return true;
  bool shared = m_share == FileShare::Shared;
  if (shared && !m_file->try_lock(locks::kFileOffset, locks::kRecordSpan))
    return open_refused(why, kOsSharingViolation);
  std::string fault, journal_path = undo_journal::path_of(m_path);
  bool recovered = undo_journal::recover(m_path, *m_file, fault);
  if (recovered) {
    journal_path = pack_journal::path_of(m_path);
    recovered = pack_journal::recover(m_path, *m_file, fault);
  }
  if (shared) m_file->unlock(locks::kFileOffset, locks::kRecordSpan);
  if (!recovered) return found_damaged(why, journal_path, "damaged table: " + fault);
  return true;
}

// The header's bytes, fewer where the file is shorter: its fixed part says
// how long the whole is.
std::string DbfTable::read_header() {
  std::string head(dbf::kPrefixSize, '\0');
  long long got = m_file->read_at(0, head.data(), head.size());
  if (got < 0) got = 0;
  head.resize(static_cast<size_t>(got));
  if (head.size() == dbf::kPrefixSize) {
    size_t length = static_cast<uint8_t>(head[8]) | (static_cast<uint8_t>(head[9]) << 8);
    if (length > head.size()) {
      head.resize(length);
      got = m_file->read_at(0, head.data(), length);
      head.resize(static_cast<size_t>(got < 0 ? 0 : got));
    }
  }
  return head;
}

// Takes the header in when it is sound, the file holds its records and no
// pack is left unfinished.
bool DbfTable::check_header(const std::string& head, OpenFailure& why) {
  std::string fault;
  if (!dbf::parse_header(head, m_header, fault) || !dbf::check_file_size(m_header, m_file->size(), fault))
    return found_damaged(why, m_path, "damaged table: " + fault);
  // (5): the flag is still set only when no journal was there to finish the pack.
  if (pack_journal::under_way(head.data()))
    return found_damaged(why, pack_journal::path_of(m_path),
                         "damaged table: a pack was cut off and its journal is missing");
  return true;
}

// The memo file, where the table has memo fields: the first of its names
// that exists, opened as the table is.
bool DbfTable::open_memo(OpenFailure& why) {
  if (!m_header.has_memo_fields()) return true;
  const std::vector<std::string> candidates = memo_candidates(m_path);
  std::unique_ptr<OsFile> memo;
  std::string memo_path;
  int oscode = 0;
  for (const std::string& candidate : candidates) {
    memo_path = candidate;
    memo = open_os_file(candidate, m_share, oscode);
    if (memo || (oscode != kOsFileNotFound && oscode != kOsPathNotFound)) break;
  }
  if (!memo) {
    if (oscode == kOsFileNotFound || oscode == kOsPathNotFound)
      return found_damaged(why, candidates.front(), "memo file missing");
    why.file = candidates.front();
    return open_refused(why, oscode);
  }
  m_memo = std::make_unique<MemoFile>(std::move(memo), m_share == FileShare::Exclusive);
  std::string fault;
  if (!m_memo->check(fault)) return found_damaged(why, memo_path, fault);
  m_memo_path = memo_path;
  return true;
}

// The buffers for the header's layout, then the first record (in exclusive
// use through the first window of the file mapped).
void DbfTable::start_at_first_record() {
  static uint64_t last_layout = 0;
  m_layout_id = ++last_layout;
  m_record.assign(m_header.record_length, ' ');
  m_view = m_record.data();
  m_memo_texts.resize(m_header.fields.size());
  m_field_read.assign(m_header.fields.size(), 0);
  if (m_share == FileShare::Exclusive) {
    long cap = static_cast<long>(kBufferBytes / m_header.record_length);
    m_buffer_capacity = cap < 1 ? 1 : cap;
  }
  load(1);
}

// One run of the filter (the outermost, should the filter move this table
// itself). The filter is run from m_filter, without a reference of its own;
// a filter replaced or cleared while it runs is put here instead. The table
// itself outlives the run: one closed meanwhile is kept by the work areas
// until the call into the tables has returned.
struct DbfTable::FilterRun {
  explicit FilterRun(DbfTable* t) : table(t) { t->m_filter_run = this; }
  ~FilterRun() { table->m_filter_run = nullptr; }
  FilterRun(const FilterRun&) = delete;
  FilterRun& operator=(const FilterRun&) = delete;
  DbfTable* table;
  std::vector<rt::BlockRef> kept;
};

DbfTable::~DbfTable() {
  // An entry not cleared (its rewrite failed) stays for the next open.
  if (!m_undo_pending) undo_journal::discard(std::move(m_undo), undo_journal::path_of(m_path));
}

uint64_t DbfTable::record_offset(long recno) const {
  return m_header.header_length + static_cast<uint64_t>(recno - 1) * m_header.record_length;
}

// The bytes of a record: in the read window (moved to hold it first), or
// read into m_record (shared use: each record afresh, as other processes
// may have changed it). Null when the record cannot be read.
const char* DbfTable::record_bytes(long recno, bool backward) {
  const size_t len = m_header.record_length;
  if (m_share == FileShare::Shared) {
    if (m_file->read_at(record_offset(recno), m_record.data(), len) != static_cast<long long>(len)) return nullptr;
    return m_record.data();
  }
  if ((recno < m_window_first || recno >= m_window_first + m_window_count) && !fill_window(recno, backward))
    return nullptr;
  const char* bytes = m_window_bytes + static_cast<size_t>(recno - m_window_first) * len;
  // A scan reads the same fields of the next records soon: where they start
  // is asked for from memory now, so that the filter does not wait for it.
  // Only those lines: the rest of a record would be fetched for nothing.
  long ahead = backward ? recno - kPrefetchRecords : recno + kPrefetchRecords;
  if (m_mapped && !m_read_offsets.empty() && ahead >= m_window_first && ahead < m_window_first + m_window_count) {
    const char* next = m_window_bytes + static_cast<size_t>(ahead - m_window_first) * len;
    for (uint32_t at : m_read_offsets) __builtin_prefetch(next + at);
  }
  return bytes;
}

// Moves the window to hold recno and the records after it (before it for a
// backward scan): a mapped view, else the records read into the buffer.
bool DbfTable::fill_window(long recno, bool backward) {
  drop_window();
  return map_window(recno, backward) || read_window(recno, backward);
}

// The window as a view of the file: every record with a byte in a part of
// the file whose ends lie on kMappedAlign boundaries (or at the start of the
// file and the end of the records). Where the system holds such a piece of
// the file's cache whole, it enters it into memory at once, not page by
// page. The next window begins where this one ends.
bool DbfTable::map_window(long recno, bool backward) {
  const uint64_t len = m_header.record_length;
  const uint64_t head = m_header.header_length;
  const long count = static_cast<long>(m_header.record_count);
  const uint64_t records_end = record_offset(count + 1);
  uint64_t from = 0, to = 0;
  if (backward) {
    to = (record_offset(recno + 1) + kMappedAlign - 1) / kMappedAlign * kMappedAlign;
    if (to > records_end) to = records_end;
    from = to > kMappedWindowBytes ? to - kMappedWindowBytes : 0;
  } else {
    from = record_offset(recno) / kMappedAlign * kMappedAlign;
    to = from + kMappedWindowBytes < records_end ? from + kMappedWindowBytes : records_end;
  }
  // The records with a byte in [from, to): recno is one of them.
  long first = from < head ? 1 : static_cast<long>((from - head) / len) + 1;
  long last = static_cast<long>((to - 1 - head) / len) + 1;
  if (last > count) last = count;
  uint64_t start = record_offset(first) < from ? record_offset(first) : from;
  m_mapped = m_file->map(start, static_cast<size_t>(record_offset(last + 1) - start));
  if (!m_mapped) return false;
  m_window_bytes = m_mapped->data() + (record_offset(first) - start);
  m_window_first = first;
  m_window_count = last - first + 1;
  return true;
}

// The window as records read into the buffer.
bool DbfTable::read_window(long recno, bool backward) {
  const size_t len = m_header.record_length;
  const long count = static_cast<long>(m_header.record_count);
  long first = backward ? recno - m_buffer_capacity + 1 : recno;
  if (first < 1) first = 1;
  long n = count - first + 1;
  if (n > m_buffer_capacity) n = m_buffer_capacity;
  size_t want = static_cast<size_t>(n) * len;
  m_window.resize(want);
  if (m_file->read_at(record_offset(first), m_window.data(), want) != static_cast<long long>(want)) return false;
  m_window_bytes = m_window.data();
  m_window_first = first;
  m_window_count = n;
  return true;
}

// Lets go of the window; a current record seen in it keeps its bytes.
void DbfTable::drop_window() {
  if (m_window_count > 0 && m_view != m_record.data()) own_record();
  m_window_count = 0;
  m_mapped.reset();
  m_window_bytes = nullptr;
}

// The current record's bytes become its own, to be changed.
void DbfTable::own_record() {
  if (m_view == m_record.data()) return;
  m_record.assign(m_view, m_header.record_length);
  m_view = m_record.data();
}

void DbfTable::load(long recno, bool backward) {
  long count = static_cast<long>(m_header.record_count);
  if (recno >= 1 && recno <= count && !m_broken) {
    if (const char* bytes = record_bytes(recno, backward)) {
      m_view = bytes;
      m_recno = recno;
      m_eof = false;
      return;
    }
    damaged("record " + std::to_string(recno) + " cannot be read");
  }
  m_record.assign(m_header.record_length, ' ');
  m_view = m_record.data();
  m_recno = count + 1;
  m_eof = true;
}

void DbfTable::damaged(const std::string& fault) {
  m_broken = true;
  drop_window();
  raise_table_error(rt::kErrDamaged, "damaged table: " + fault, m_path);
}

bool DbfTable::writable(const char* operation) {
  if (m_broken) {
    raise_table_error(rt::kErrDamaged, "damaged table: not written", m_path, 0, false, operation);
    return false;
  }
  if (m_memo_damaged) {
    raise_table_error(rt::kErrDamaged, "damaged memo: not written", m_memo_path, 0, false, operation);
    return false;
  }
  return true;
}

bool DbfTable::write_record(long recno, const char* bytes) {
  const size_t len = m_header.record_length;
  // (5a): the old record into the undo journal first.
  const bool undoable = m_share == FileShare::Exclusive;
  if (undoable) {
    std::string fault;
    undo_journal::Place place{m_header.header_length, m_header.record_length, static_cast<uint32_t>(recno)};
    if (!undo_journal::save(m_undo, undo_journal::path_of(m_path), *m_file, place, fault)) {
      raise_table_error(rt::kErrWrite, "Write error: " + fault, undo_journal::path_of(m_path));
      return false;
    }
    m_undo_unflushed = true;
    m_undo_pending = true;
  }
  m_unflushed = true;
  if (!m_file->write_at(record_offset(recno), bytes, len)) {
    raise_table_error(rt::kErrWrite, "Write error", m_path);
    return false;
  }
  if (undoable) {
    if (!undo_journal::clear(*m_undo)) {
      raise_table_error(rt::kErrWrite, "Write error", undo_journal::path_of(m_path));
      return false;
    }
    m_undo_pending = false;
  }
  // A mapped window sees the write; the buffer is kept up to date.
  if (!m_mapped && recno >= m_window_first && recno < m_window_first + m_window_count) {
    char* in_window = m_window.data() + static_cast<size_t>(recno - m_window_first) * len;
    if (in_window != bytes) std::memcpy(in_window, bytes, len);
  }
  return true;
}

void DbfTable::write_current() {
  if (!m_dirty) return;
  m_dirty = false;
  if (m_appending) {
    write_appended();
    return;
  }
  if (m_eof || !writable("write")) return;
  write_record(m_recno, m_view);
}

void DbfTable::write_appended() {
  m_appending = false;
  bool shared = m_share == FileShare::Shared;
  // (2): the record and the end-of-file byte first, then the count.
  std::string bytes = m_record;
  bytes.push_back(dbf::kEndOfFile);
  bool ok = writable("append");
  if (ok) m_unflushed = true;
  if (ok && !m_file->write_at(record_offset(m_recno), bytes.data(), bytes.size())) {
    raise_table_error(rt::kErrWrite, "Write error", m_path);
    ok = false;
  }
  if (ok) {
    m_header.record_count = static_cast<uint32_t>(m_recno);
    ok = write_header_count();
    if (!ok) m_header.record_count = static_cast<uint32_t>(m_recno - 1);
  }
  if (shared) m_file->unlock(locks::kAppendOffset, 1);
  if (!ok) {
    m_record.assign(m_header.record_length, ' ');
    m_view = m_record.data();
    m_recno = static_cast<long>(m_header.record_count) + 1;
    m_eof = true;
  }
}

bool DbfTable::write_header_count() {
  char update[dbf::kUpdateSize];
  dbf::put_update(update, dbf::update_date_today(), m_header.record_count);
  m_unflushed = true;
  if (!m_file->write_at(dbf::kUpdateOffset, update, sizeof update)) {
    raise_table_error(rt::kErrWrite, "Write error", m_path);
    return false;
  }
  return true;
}

void DbfTable::refresh_count() {
  if (m_share != FileShare::Shared) return;
  char part[4];
  if (m_file->read_at(4, part, 4) != 4) return;
  uint32_t count = dbf::get_u32(part);
  // A count beyond the file would read past its end: keep what the file holds.
  uint64_t size = m_file->size();
  uint64_t whole = size > m_header.header_length ? (size - m_header.header_length) / m_header.record_length : 0;
  m_header.record_count = static_cast<uint32_t>(count < whole ? count : whole);
  if (m_eof && !m_appending) m_recno = static_cast<long>(m_header.record_count) + 1;
}

long DbfTable::record_count() {
  refresh_count();
  return static_cast<long>(m_header.record_count) + (m_appending ? 1 : 0);
}

void DbfTable::go_to(long recno) {
  write_current();
  refresh_count();
  m_bof = false;
  load(recno);
}

bool DbfTable::find_forward(long from) {
  long count = static_cast<long>(m_header.record_count);
  for (long r = from; r <= count; ++r) {
    load(r);
    if (m_eof) return false;
    if (passes_filter()) return true;
    if (m_closed) return false;
  }
  load(count + 1);
  return false;
}

bool DbfTable::find_backward(long from) {
  for (long r = from; r >= 1; --r) {
    load(r, true);
    if (m_eof) return false;
    if (passes_filter()) return true;
    if (m_closed) return false;
  }
  return false;
}

void DbfTable::go_top() {
  write_current();
  refresh_count();
  find_forward(1);
  m_bof = m_eof;
}

void DbfTable::go_bottom() {
  write_current();
  refresh_count();
  m_bof = false;
  if (!find_backward(static_cast<long>(m_header.record_count))) {
    load(static_cast<long>(m_header.record_count) + 1);
    m_bof = true;
  }
}

void DbfTable::skip(long n) {
  write_current();
  refresh_count();
  if (n == 0) {
    load(m_recno);
    return;
  }
  m_bof = false;
  for (; n > 0; --n) {
    if (m_eof || m_closed) return;
    if (!find_forward(m_recno + 1)) return;
  }
  for (; n < 0; ++n) {
    if (m_closed) return;
    long from = m_eof ? static_cast<long>(m_header.record_count) : m_recno - 1;
    if (!find_backward(from)) {
      if (m_closed) return;
      // Before the first record: stay on the first that passes, at the beginning.
      find_forward(1);
      m_bof = true;
      return;
    }
  }
}

int DbfTable::field_index(std::string_view name) const {
  for (size_t i = 0; i < m_header.fields.size(); ++i)
    if (rt::same_name(m_header.fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

rt::Value DbfTable::get(int i) {
  const dbf::Field& f = field(i);
  note_read(i);
  const char* bytes = m_view + f.offset;
  if (f.type != 'M') return dbf::decode(f, bytes);
  std::string text;
  if (!read_memo(i, text, true)) return rt::Value(std::string());
  return rt::Value(std::move(text));
}

bool DbfTable::memo_bytes(int i, std::string_view& out) {
  note_read(i);
  // A memo that cannot be read is left to get, which reports it.
  std::string& text = m_memo_texts[static_cast<size_t>(i)];
  if (!read_memo(i, text, false)) return false;
  out = text;
  return true;
}

// A field is read from its start, often a line at a time (a comparison
// reads its first bytes in one piece): its first 64 bytes are what a scan
// asks for ahead, the line they start in and the one they end in.
void DbfTable::learn_read(int i) {
  const dbf::Field& f = field(i);
  m_field_read[static_cast<size_t>(i)] = 1;
  m_read_offsets.push_back(static_cast<uint32_t>(f.offset));
  if (f.width > 1) m_read_offsets.push_back(static_cast<uint32_t>(f.offset + (f.width < 64 ? f.width : 64) - 1));
}

void DbfTable::forget_reads() {
  std::fill(m_field_read.begin(), m_field_read.end(), 0);
  m_read_offsets.clear();
}

// The text of memo field i of the current record; false when the memo
// cannot be read (the fault raised when report is true).
bool DbfTable::read_memo(int i, std::string& text, bool report) {
  const dbf::Field& f = field(i);
  text.clear();
  long long block = dbf::memo_block(m_view + f.offset);
  if (block == 0 || !m_memo) return true;
  std::string fault;
  if (block < 0) {
    fault = "memo field " + f.name + " of record " + std::to_string(m_recno) + " holds no block number";
  } else if (block > 0xFFFFFFFFll || !m_memo->read(static_cast<uint32_t>(block), text, fault)) {
    if (fault.empty()) fault = "memo block out of range";
  } else {
    return true;
  }
  text.clear();
  if (!report) return false;
  // (6): this field of this record is lost; the rest of the table is not.
  m_memo_damaged = true;
  raise_table_error(rt::kErrDamaged, "damaged memo: " + fault, m_memo_path);
  return false;
}

void DbfTable::set(int i, const rt::Value& v) {
  if (m_eof) return;
  const dbf::Field& f = field(i);
  if (!writable("assign")) return;
  own_record();
  char* bytes = m_record.data() + f.offset;
  if (f.type == 'M') {
    if (!v.is_text()) {
      raise_table_error(rt::kErrDataType, "Data type error", m_path, 0, false, f.name);
      return;
    }
    uint32_t block = 0;
    std::string fault;
    if (!m_memo->write(v.text(), block, fault)) {
      raise_table_error(rt::kErrWrite, "Write error: " + fault, m_memo_path);
      return;
    }
    dbf::put_memo_block(bytes, block);
  } else if (!dbf::encode(f, v, bytes)) {
    raise_table_error(rt::kErrDataType, "Data type error", m_path, 0, false, f.name);
    return;
  }
  m_dirty = true;
}

DbfTable::Append DbfTable::append_blank() {
  write_current();
  if (!writable("append")) return Append::Failed;
  m_record.assign(m_header.record_length, ' ');
  m_view = m_record.data();
  if (m_share == FileShare::Shared) {
    // (7): the blank record is in the file and counted at once.
    if (!m_file->try_lock(locks::kAppendOffset, 1)) return Append::LockRefused;
    refresh_count();
    m_recno = static_cast<long>(m_header.record_count) + 1;
    m_appending = true;
    m_eof = false;
    write_appended();
    if (m_eof) return Append::Failed;  // raised as the write error
  } else {
    // (1): nothing is written yet.
    m_recno = static_cast<long>(m_header.record_count) + 1;
    m_appending = true;
    m_dirty = true;
  }
  m_eof = false;
  m_bof = false;
  return Append::Done;
}

void DbfTable::delete_record() {
  if (m_eof || !writable("delete")) return;
  own_record();
  m_record[0] = dbf::kDeleted;
  m_dirty = true;
}

bool DbfTable::find_first_deleted(long& first) {
  const long count = static_cast<long>(m_header.record_count);
  const size_t len = m_header.record_length;
  const long per_block = static_cast<long>(kPackBlockBytes / len) > 0 ? static_cast<long>(kPackBlockBytes / len) : 1;
  std::vector<char> buf(static_cast<size_t>(per_block) * len);
  for (long r = 1; r <= count; r += per_block) {
    long n = count - r + 1 < per_block ? count - r + 1 : per_block;
    long long want = static_cast<long long>(n) * static_cast<long long>(len);
    if (m_file->read_at(record_offset(r), buf.data(), static_cast<size_t>(want)) != want) {
      damaged("records from " + std::to_string(r) + " cannot be read");
      return false;
    }
    for (long i = 0; i < n; ++i) {
      if (buf[static_cast<size_t>(i) * len] == dbf::kDeleted) {
        first = r + i;
        return true;
      }
    }
  }
  first = 0;
  return true;
}

void DbfTable::pack() {
  write_current();
  if (!writable("pack")) return;
  long first = 0;
  if (!find_first_deleted(first)) return;
  if (first == 0) {
    go_top();
    return;
  }
  // (4): the kept records behind the first deleted one move through the
  // journal. No view may reach past the end of the cut file.
  drop_window();
  pack_journal::Plan plan;
  plan.header_length = m_header.header_length;
  plan.record_length = m_header.record_length;
  plan.first = static_cast<uint32_t>(first);
  plan.old_count = m_header.record_count;
  plan.date = dbf::update_date_today();
  const std::string journal_path = pack_journal::path_of(m_path);
  uint32_t new_count = 0;
  bool untouched = true;
  std::string fault;
  if (!pack_journal::pack(*m_file, plan, journal_path, new_count, untouched, fault)) {
    // Begun and cut off: the next open finishes it; nothing more is written.
    if (!untouched) m_broken = true;
    raise_table_error(rt::kErrWrite, "Write error: " + fault, untouched ? journal_path : m_path);
    return;
  }
  m_header.record_count = new_count;
  go_top();
}

void DbfTable::set_filter(rt::BlockRef condition, std::string text) {
  if (m_filter_run && m_filter) m_filter_run->kept.push_back(std::move(m_filter));
  m_filter = std::move(condition);
  m_filter_text = std::move(text);
  forget_reads();  // the new filter reads fields of its own
}

void DbfTable::clear_filter() {
  if (m_filter_run && m_filter) m_filter_run->kept.push_back(std::move(m_filter));
  m_filter.reset();
  m_filter_text.clear();
  forget_reads();
}

bool DbfTable::passes_filter() {
  if (!m_filter) return true;
  if (m_filter_run) return m_filter->holds(kNoArguments);  // the filter moves this table: the outer run keeps it
  FilterRun run(this);  // the filter may replace or clear itself while it runs
  return m_filter->holds(kNoArguments);
}

bool DbfTable::lock_file() {
  if (m_share == FileShare::Exclusive || m_file_locked) return true;
  if (m_locked_record != 0) {
    write_current();
    m_file->unlock(locks::record_offset(static_cast<uint64_t>(m_locked_record)), 1);
    m_locked_record = 0;
  }
  m_file_locked = m_file->try_lock(locks::kFileOffset, locks::kRecordSpan);
  return m_file_locked;
}

bool DbfTable::lock_record() {
  if (m_share == FileShare::Exclusive || m_file_locked) return true;
  if (m_recno < 1) return false;
  if (m_locked_record == m_recno) return true;
  if (m_locked_record != 0) {
    write_current();
    m_file->unlock(locks::record_offset(static_cast<uint64_t>(m_locked_record)), 1);
    m_locked_record = 0;
  }
  if (!m_file->try_lock(locks::record_offset(static_cast<uint64_t>(m_recno)), 1)) return false;
  m_locked_record = m_recno;
  // What another process wrote before it let go of the record.
  if (!m_eof && !m_dirty) load(m_recno);
  return true;
}

void DbfTable::unlock_all() {
  write_current();
  if (m_file_locked) m_file->unlock(locks::kFileOffset, locks::kRecordSpan);
  if (m_locked_record != 0) m_file->unlock(locks::record_offset(static_cast<uint64_t>(m_locked_record)), 1);
  m_file_locked = false;
  m_locked_record = 0;
}

void DbfTable::flush() { write_current(); }

void DbfTable::commit() {
  // (9): the memo texts reach the disk before the record that points at them
  // is written; each file is flushed only when it was written since.
  if (m_memo && !m_memo->flush()) raise_table_error(rt::kErrWrite, "Write error", m_memo_path);
  flush();
  if (m_broken) return;
  if (m_unflushed) {
    m_unflushed = false;
    if (!m_file->flush()) raise_table_error(rt::kErrWrite, "Write error", m_path);
  }
  if (m_undo_unflushed) {
    m_undo_unflushed = false;
    if (!m_undo->flush()) raise_table_error(rt::kErrWrite, "Write error", undo_journal::path_of(m_path));
  }
}

}  // namespace table
