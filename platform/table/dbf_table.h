#pragma once
// One open table: its header, the current record, the filter and the locks.
// The work areas (work_areas.cpp) hold one DbfTable each.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/table/dbf_format.h"
#include "platform/table/memo_file.h"
#include "platform/table/os_file.h"

namespace table {

class DbfTable {
 public:
  // Why an open failed: the generic code (open failure or damaged file), the
  // operating-system code, the fault and the file it concerns.
  struct OpenFailure {
    int gencode = 0;
    int oscode = 0;
    std::string fault;
    std::string file;
  };

  static std::unique_ptr<DbfTable> open(const std::string& path, FileShare share, OpenFailure& why);
  ~DbfTable();
  DbfTable(const DbfTable&) = delete;
  DbfTable& operator=(const DbfTable&) = delete;

  const std::string& path() const { return m_path; }
  // A number for this open table and its fields, never used again in the
  // process (the expression language remembers field positions under it).
  uint64_t layout_id() const { return m_layout_id; }
  bool exclusive() const { return m_share == FileShare::Exclusive; }

  // --- records
  long record_count();  // shared: read afresh from the header
  long record_number() const { return m_recno; }
  bool at_end() const { return m_eof; }
  bool at_begin() const { return m_bof; }
  bool deleted() const { return !m_eof && m_view[0] == dbf::kDeleted; }
  void go_to(long recno);
  void go_top();
  void go_bottom();
  void skip(long n);

  // --- fields (index 0-based)
  int field_count() const { return static_cast<int>(m_header.fields.size()); }
  const dbf::Field& field(int i) const { return m_header.fields[static_cast<size_t>(i)]; }
  int field_index(std::string_view name) const;  // -1 when there is none
  rt::Value get(int i);
  void set(int i, const rt::Value& v);
  // The stored bytes of a field of the current record without building a
  // value: a memo field's text, the stored characters of the other kinds.
  // Valid until the table moves or the field is read again. False when a
  // memo cannot be read (get reports the fault). A filter reads a few fields
  // of every record through it, so the other kinds are answered here.
  bool bytes(int i, std::string_view& out) {
    const dbf::Field& f = field(i);
    if (f.type == 'M') return memo_bytes(i, out);
    note_read(i);
    out = std::string_view(m_view + f.offset, static_cast<size_t>(f.width));
    return true;
  }
  // The current record's bytes, where bytes() finds every field but a memo;
  // a filter that reads field i there says so (a scan asks for it ahead).
  const char* record_view() const { return m_view; }
  void reads_in_view(int i) { note_read(i); }

  // A new record at the end. It is held here until it is left, committed,
  // unlocked, closed or flushed, and only then written with the fields it
  // was given.
  enum class Append { Done, LockRefused, Failed };
  Append append_blank();
  void delete_record();
  void pack();  // the caller has checked exclusive use

  // --- filter
  void set_filter(rt::BlockRef condition, std::string text);
  void clear_filter();
  const std::string& filter_text() const { return m_filter_text; }
  bool passes_filter();
  // Its filter closed the table while a move ran it: the move stops there
  // (the work areas free the table once the call has returned).
  void close_while_running() { m_closed = true; }

  // --- locks
  bool lock_file();
  bool lock_record();
  void unlock_all();

  // Writes what is buffered and puts on the disk what was written to either
  // file since the last commit (a file not written since is not flushed).
  void commit();
  // Writes what is buffered (a changed record, or an appended one with the
  // header's count); nothing when nothing changed. The destructor closes the
  // files.
  void flush();

 private:
  DbfTable() = default;

  // The steps of open, each false with why filled in.
  bool recover_journal(OpenFailure& why);
  std::string read_header();
  bool check_header(const std::string& head, OpenFailure& why);
  bool open_memo(OpenFailure& why);
  void start_at_first_record();

  uint64_t record_offset(long recno) const;
  const char* record_bytes(long recno, bool backward);
  bool fill_window(long recno, bool backward);
  bool map_window(long recno, bool backward);
  bool read_window(long recno, bool backward);
  void drop_window();
  void own_record();
  bool read_memo(int i, std::string& text, bool report);
  bool memo_bytes(int i, std::string_view& out);
  void note_read(int i) {
    if (!m_field_read[static_cast<size_t>(i)]) learn_read(i);
  }
  void learn_read(int i);
  void forget_reads();
  void load(long recno, bool backward = false);
  bool write_record(long recno, const char* bytes);
  void write_current();
  void write_appended();
  bool find_first_deleted(long& first);
  bool write_header_count();
  void refresh_count();
  bool find_forward(long from);
  bool find_backward(long from);
  bool writable(const char* operation);
  void damaged(const std::string& fault);

  std::string m_path;
  std::string m_memo_path;
  uint64_t m_layout_id = 0;
  FileShare m_share = FileShare::Exclusive;
  std::unique_ptr<OsFile> m_file;
  std::unique_ptr<MemoFile> m_memo;
  dbf::Header m_header;

  // The current record's bytes: a view into the read window, or m_record
  // once the record is changed (or when it was read by itself).
  const char* m_view = nullptr;
  std::string m_record;  // blanks at the end of the table
  std::vector<std::string> m_memo_texts;  // the last text read, per memo field
  long m_recno = 1;
  bool m_eof = true;
  bool m_bof = false;
  bool m_dirty = false;
  bool m_unflushed = false;  // the table file was written since the last commit
  // Old records while they are written over (exclusive use; made at the
  // first rewrite, removed at the close), and whether it was written since
  // the last commit.
  std::unique_ptr<OsFile> m_undo;
  bool m_undo_unflushed = false;
  bool m_undo_pending = false;  // it holds a record whose rewrite has not ended
  bool m_appending = false;  // the current record is new and not yet in the file
  bool m_broken = false;     // a read failed: nothing more is written
  bool m_memo_damaged = false;  // a memo could not be read: nothing more is written

  // Read window: consecutive records seen in one go (exclusive use only, so
  // no other process can change them under it): a view of the file mapped
  // into memory, moved on with the scan, or where the file cannot be mapped
  // the records read into a buffer.
  std::unique_ptr<FileView> m_mapped;
  std::vector<char> m_window;
  const char* m_window_bytes = nullptr;
  long m_window_first = 0;
  long m_window_count = 0;
  long m_buffer_capacity = 1;  // records per read into the buffer

  // The fields read since the filter was set (flag per field) and where they
  // start in a record: what a scan asks for from memory ahead of it.
  std::vector<char> m_field_read;
  std::vector<uint32_t> m_read_offsets;

  rt::BlockRef m_filter;
  std::string m_filter_text;
  // While the filter runs: where a filter replaced or cleared meanwhile is
  // kept until it has returned.
  struct FilterRun;
  FilterRun* m_filter_run = nullptr;
  bool m_closed = false;

  bool m_file_locked = false;
  long m_locked_record = 0;
};

}  // namespace table
