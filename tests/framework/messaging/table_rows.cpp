/*
 * Walks a table by record number and copies each row, deletion mark included, into plain values
 * that outlive the closed table.
 */
#include "tests/framework/messaging/table_rows.h"

#include "platform/table/table.h"

namespace msg_test {

std::vector<Row> read_rows(const std::string& path) {
  int before = table::current_area();
  std::vector<Row> rows;
  // A failed open gives no rows, just as an empty table does.
  if (!table::open(path, table::Share::Shared, "ROWSREAD", true)) {
    table::select_area(before);
    return rows;
  }
  long count = table::record_count();
  for (long r = 1; r <= count; ++r) {
    table::go_to(r);
    Row row;
    row.deleted = table::deleted();
    for (int f = 1; f <= table::field_count(); ++f) {
      std::string name = table::field_name(f);
      row.fields[name] = table::field_get(name).text();
    }
    rows.push_back(std::move(row));
  }
  table::close();
  table::select_area(before);
  return rows;
}

std::string rtrim(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  // Blanks alone give an empty text; "B  " has its last non-blank at 0, so one character stays.
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace msg_test
