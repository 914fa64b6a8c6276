#pragma once
// The shared tables QV1.DBF and QV2.DBF in the shared-table folder: opening
// and closing them (QV_OVFILE, QV_CVFILE), their locks and the rows the
// requests append.
//
// Locks. Every file and record lock is asked for again and again for up to
// about one second before it counts as refused: under ordinary contention
// between processes a busy table delays a write instead of losing it. Only a
// lock still refused then writes "Lock Process Failed" and skips that write.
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

// The bounded retries of the table's file lock and of its current record's
// lock; a refusal after them writes "Lock Process Failed" on the console.
bool lock_table();
bool lock_row();

// Appends one row under the file lock: the fields as given, written to disk,
// then the locks released. The new row's record number, 0 when the lock was
// refused.
using FieldValue = std::pair<std::string_view, rt::Value>;
long append_row(std::initializer_list<FieldValue> fields);

// Marks the current row deleted under its record lock and releases the locks;
// false when the lock was refused.
bool delete_row();

// The width of a character field of the open table.
size_t text_field_width(std::string_view field);

}  // namespace msg
}  // namespace fw
