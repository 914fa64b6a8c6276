#include "framework/messaging/shared_table.h"

#include <chrono>
#include <thread>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "platform/console/console.h"
#include "platform/table/table.h"

namespace fw {
namespace msg {

namespace {

constexpr auto kLockPatience = std::chrono::milliseconds(1000);

// Tries at once, then again after short pauses (growing to a fifth of a
// millisecond, so that a lock let go between two other writers is caught),
// until the patience is spent.
bool with_retries(bool (*attempt)()) {
  if (attempt()) return true;
  auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  auto pause = std::chrono::microseconds(50);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(pause);
    if (attempt()) return true;
    if (pause < std::chrono::microseconds(1000)) pause *= 2;
  }
  con::console().write_line("Lock Process Failed");
  return false;
}

bool shared_table_open() { return fw::sysmem(mem::kSharedTableOpen).is_true(); }

// QV_OVFILE, and whether a table is open now.
bool open_shared(std::string_view file_name) {
  QV_OVFILE(rt::Value(file_name));
  return table::is_open();
}

}  // namespace

bool lock_table() { return with_retries(table::lock_file); }
bool lock_row() { return with_retries(table::lock_record); }

long append_row(std::initializer_list<FieldValue> fields) {
  if (!lock_table()) return 0;
  if (!table::append_blank()) {
    table::unlock_all();
    return 0;
  }
  for (const FieldValue& f : fields) table::field_set(f.first, f.second);
  long recno = table::record_number();
  table::commit();
  table::unlock_all();
  return recno;
}

bool delete_row() {
  if (!lock_row()) return false;
  table::delete_record();
  table::unlock_all();
  return true;
}

// A character field reads as its whole width, blanks included, on any row
// and past the last one.
size_t text_field_width(std::string_view field) { return table::field_get(field).text().size(); }

// 1. The first open: a new work area, the path in the shared-table folder,
//    opened shared under the alias derived from the file name.
// 2. Later calls select the table already open, whatever name they give.
void QV_OVFILE(const rt::Value& file_name) {
  if (!shared_table_open()) {
    fw::set_sysmem(mem::kSharedTableOpen, rt::Value(true));
    std::string path = QV_GVSP(rt::Value()).text() + "\\" + file_name.text();
    table::open(path, table::Share::Shared, "", /*new_area=*/true);
    fw::set_sysmem(mem::kSharedTableAlias, rt::Value(table::alias()));
  } else {
    table::select_alias(fw::sysmem(mem::kSharedTableAlias).text());
  }
}

// The emptied work area stays current.
// A table whose open failed left no alias: then nothing is closed, so that
// another table that happens to be current stays open.
void QV_CVFILE() {
  if (!shared_table_open()) return;
  bool found = table::select_alias(fw::sysmem(mem::kSharedTableAlias).text());
  fw::set_sysmem(mem::kSharedTableOpen, rt::Value(false));
  fw::set_sysmem(mem::kSharedTableAlias, rt::Value(""));
  if (found) table::close();
}

SharedTableScope::SharedTableScope(std::string_view file_name) : m_file_name(file_name) { open_shared(file_name); }

SharedTableScope::~SharedTableScope() { QV_CVFILE(); }

bool SharedTableScope::is_open() const { return table::is_open(); }

void SharedTableScope::close() { QV_CVFILE(); }

void SharedTableScope::reopen_at(long row) {
  if (open_shared(m_file_name)) table::go_to(row);
}

}  // namespace msg
}  // namespace fw
