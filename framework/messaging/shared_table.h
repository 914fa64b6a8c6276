#pragma once
// The shared tables QV1.DBF and QV2.DBF in the shared-table folder: opening
// and closing them (QV_OVFILE, QV_CVFILE), their locks and the rows the
// requests append.
//
// The protocol: who locks what, and in which order. Every process that
// registers, sends or serves through the shared tables keeps to it. It is
// built on the engine's locks (platform/table/lock_scheme.h: where they lie,
// each tried once, a handle's locks its own and gone with it).
//  (1) A process has at most one shared table open (QV_OVFILE, QV_CVFILE), so
//      it never holds locks in both.
//  (2) Every file and record lock is asked for again and again for up to
//      about one second before it counts as refused: under ordinary
//      contention a busy table delays a write instead of losing it. A lock
//      still refused then writes "Lock Process Failed" on the console and
//      only that write is skipped.
//  (3) A row is appended under the table's file lock (append_row): the file
//      lock first; then the engine's append, which takes its append lock and
//      lets it go again with the blank row and the new count in the file (the
//      other processes see the row at once, its number the writer's); then
//      every field, written to disk together (commit); only then the file lock
//      is let go. The server registration (QV1.DBF) and every request
//      (QV2.DBF) write so.
//  (4) A row is changed (a connect's answer in QV_R5) or deleted (served) only
//      under its own record lock, let go right after.
//  (5) Reading takes no lock. The service step examines a new row once its
//      writer has let go of it: a row still blank (its count rose in (3)
//      before its fields were written) is waited for by asking for its record
//      lock, which the writer's file lock excludes; once that is granted the
//      row is read again, complete. Still refused after (2), the row is
//      examined on a later step, the server's cursor staying where it is.
//  (6) No lock is held while a veto's code runs: the table is closed around it
//      (closing lets go of its locks), so that the code can make requests of
//      its own.
//  (7) A process killed at any moment leaves no lock behind, and at most one
//      blank row, appended in (3) before its fields; once its record lock is
//      granted the service step reads it as blank and serves nothing for it.
//
// Who takes which lock:
//   file lock     append_row: register_server (registration.cpp), the requests (through_table.cpp)
//   record lock   delete_row: a served row, a disconnect's connect row (service_step.cpp);
//                 the wait of (5) (service_step.cpp); a connect's answer (receiving.cpp)
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/value.h"

namespace fw {
namespace msg {

inline constexpr std::string_view kServerTable = "QV1.DBF";
inline constexpr std::string_view kMessageTable = "QV2.DBF";

// A shared table opened for a scope (QV_OVFILE) and closed when the scope
// ends (QV_CVFILE), on every path out. Code run in between, a veto's above
// all, may open and close it again: the close at the end closes whatever
// shared table is open then, as QV_CVFILE does.
class SharedTableScope {
 public:
  explicit SharedTableScope(std::string_view file_name);
  ~SharedTableScope();
  SharedTableScope(const SharedTableScope&) = delete;
  SharedTableScope& operator=(const SharedTableScope&) = delete;

  // Whether a table is open now (an open that failed was reported to the
  // error handler, which answered quietly).
  bool is_open() const;
  // Before code runs that may make requests of its own, the table is closed;
  // afterwards it is opened again and, when that worked, put on the row.
  void close();
  void reopen_at(long row);

 private:
  std::string m_file_name;
};

// The table's file lock and its current record's lock, asked for as (2) has
// it.
bool lock_table();
bool lock_row();

// Appends one row as (3) has it, with the fields as given. The new row's
// record number, 0 when the lock was refused.
using FieldValue = std::pair<std::string_view, rt::Value>;
long append_row(std::initializer_list<FieldValue> fields);

// Marks the current row deleted as (4) has it; false when the lock was
// refused.
bool delete_row();

// The width of a character field of the open table.
size_t text_field_width(std::string_view field);

}  // namespace msg
}  // namespace fw
