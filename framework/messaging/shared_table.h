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
#include <string_view>
#include <utility>

#include "platform/runtime/value.h"

namespace fw::msg {

inline constexpr std::string_view kServerTable = "QV1.DBF";
inline constexpr std::string_view kMessageTable = "QV2.DBF";

// QV_OVFILE, and whether a table is open now (an open that failed was
// reported to the error handler, which answered quietly).
bool open_shared(std::string_view file_name);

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

}  // namespace fw::msg
