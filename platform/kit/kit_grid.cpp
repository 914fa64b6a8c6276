/*
 * Reads a table's records as numbered rows. A row number is an index into m_records, which
 * find_rows extends on demand; has_row and row_of call it with their own stop condition, and cell
 * and write go through has_row. A row once found is not tested against the filter again, so reload
 * must run after the filter or the set of records changes. Cell texts are cached by row, and write
 * drops those of the row it changed.
 */
#include "platform/kit/kit_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace kit {

namespace {

constexpr size_t kTextCacheRows = 200;

// Selects the grid's table for the guard's lifetime and restores the work
// area and its current record afterwards.
class TableVisit {
 public:
  // The area is noted before select_alias changes it, the record after, so m_record is a position
  // in the visited table and not in the caller's.
  explicit TableVisit(const std::string& alias) : m_area(table::current_area()) {
    m_open = table::select_alias(alias);
    if (m_open) m_record = table::record_number();
  }
  // The record goes back first, while the visited table is still selected; after select_area the
  // same go_to would move the caller's table.
  ~TableVisit() {
    if (m_open) table::go_to(m_record);
    table::select_area(m_area);
  }
  TableVisit(const TableVisit&) = delete;
  TableVisit& operator=(const TableVisit&) = delete;
  bool open() const { return m_open; }

 private:
  int m_area;
  bool m_open = false;
  long m_record = 0;
};

}  // namespace

std::string display_text(const rt::Value& v) {
  switch (v.type()) {
    case rt::Type::Text:
      return rt::trim_end(v.text());  // a centred cell centres the text, not its padding
    case rt::Type::Number: {
      char buf[64];
      double n = v.number();
      // Whole numbers are printed in full: 1500000 gives "1500000", where %g would give "1.5e+06";
      // 2.5 takes the other branch and stays "2.5".
      if (std::floor(n) == n && std::fabs(n) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", n);
      else
        std::snprintf(buf, sizeof buf, "%g", n);
      return buf;
    }
    case rt::Type::Logical:
      return v.logical() ? "T" : "F";
    default:
      return std::string();
  }
}

GridRows::GridRows(std::string alias, std::vector<GridColumn> columns)
    : m_alias(std::move(alias)), m_columns(std::move(columns)) {}

void GridRows::reload() {
  m_records.clear();
  m_texts.clear();
  m_complete = false;
}

void GridRows::find_rows(const std::function<bool()>& enough) {
  if (m_complete || enough()) return;
  TableVisit visit(m_alias);
  if (!visit.open()) {
    // An alias that cannot be selected counts as a finished search, so later calls return at once
    // until reload.
    m_complete = true;
    return;
  }
  // Continue from the last row found: the filter is asked only about the
  // records after it, in one pass through the table.
  if (m_records.empty()) {
    table::go_top();
  } else {
    table::go_to(m_records.back());
    table::skip(1);
  }
  for (;;) {
    if (table::at_end()) {
      m_complete = true;
      return;
    }
    // Added before enough() is asked, as the conditions look at m_records: has_row(2) with one row
    // known appends two and stops at size 3.
    m_records.push_back(table::record_number());
    if (enough()) return;
    table::skip(1);
  }
}

bool GridRows::has_row(size_t row) {
  find_rows([&] { return row < m_records.size(); });
  return row < m_records.size();
}

std::optional<size_t> GridRows::row_of(long record) {
  if (record <= 0) return std::nullopt;
  // Rows are in record order: read on until a row's record reaches it.
  find_rows([&] { return !m_records.empty() && m_records.back() >= record; });
  // With rows 3, 7 and 12, record 8 stops the search at 12; lower_bound then finds 12, which is
  // not 8, so there is no row.
  auto at = std::lower_bound(m_records.begin(), m_records.end(), record);
  if (at == m_records.end() || *at != record) return std::nullopt;
  return static_cast<size_t>(at - m_records.begin());
}

std::vector<std::string> GridRows::read_cells(long record) {
  std::vector<std::string> cells;
  TableVisit visit(m_alias);
  if (!visit.open()) return cells;
  table::go_to(record);
  for (const GridColumn& c : m_columns) cells.push_back(display_text(table::field_get(c.field)));
  return cells;
}

std::string GridRows::cell(size_t row, size_t column) {
  if (!has_row(row) || column >= m_columns.size()) return std::string();
  auto it = m_texts.find(row);
  if (it == m_texts.end()) {
    if (m_texts.size() >= kTextCacheRows) m_texts.clear();
    it = m_texts.emplace(row, read_cells(m_records[row])).first;
  }
  return column < it->second.size() ? it->second[column] : std::string();
}

std::string GridRows::edit_text(size_t row, size_t column) { return rt::trim_end(cell(row, column)); }

void GridRows::write(size_t row, size_t column, std::string_view text) {
  if (!has_row(row) || column >= m_columns.size()) return;
  TableVisit visit(m_alias);
  if (!visit.open()) return;
  table::go_to(m_records[row]);
  const std::string& field = m_columns[column].field;
  rt::Value old = table::field_get(field);
  std::string t(text);
  // A cell holds text; the field keeps its own kind.
  switch (old.type()) {
    case rt::Type::Number:
      // strtod reads as far as the text is a number: "12a" stores 12, and empty text stores 0.
      table::field_set(field, rt::Value(std::strtod(rt::trim(t).c_str(), nullptr)));
      break;
    case rt::Type::Logical: {
      std::string u = rt::upper(rt::trim(t));
      table::field_set(field, rt::Value(u == "T" || u == "Y" || u == ".T."));
      break;
    }
    case rt::Type::Text:
      table::field_set(field, rt::Value(t));
      break;
    default:
      break;  // dates and memos are not edited in a cell
  }
  m_texts.erase(row);
}

bool GridRows::record_passes(long record) {
  if (record <= 0) return false;
  TableVisit visit(m_alias);
  // The count is asked once the table is selected, and before go_to, so a number past the last
  // record is refused without moving.
  if (!visit.open() || record > table::record_count()) return false;
  table::go_to(record);
  return !table::at_end() && table::passes_filter();
}

long GridRows::current_record() {
  long record = 0;
  {
    TableVisit visit(m_alias);
    if (!visit.open() || table::at_end()) return 0;
    record = table::record_number();
  }
  return record_passes(record) ? record : 0;
}

std::optional<size_t> GridRows::selected_row() { return row_of(m_selected); }

}  // namespace kit
