#pragma once
// The record grid's rows: the records of the grid's table that pass the
// table's filter, in record-number order. Rows are found only as far as they
// are asked for, so showing the first rows never walks the whole table; the
// record numbers found so far are kept, the texts of a few rows too. Every
// access leaves the current work area and its current record as they were.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit.h"

namespace kit {

class GridRows {
 public:
  GridRows(std::string alias, std::vector<GridColumn> columns);

  const std::vector<GridColumn>& columns() const { return m_columns; }

  // Forgets every row found: the next access reads through the filter anew.
  void reload();
  // Finds rows up to row (from 0) as needed; false when the table has fewer.
  bool has_row(size_t row);
  size_t rows_found() const { return m_records.size(); }
  bool complete() const { return m_complete; }
  long record(size_t row) const { return m_records.at(row); }
  // The row of a record, when that record is one of the rows.
  std::optional<size_t> row_of(long record);
  // The text a cell shows; "" past the rows.
  std::string cell(size_t row, size_t column);
  // The text a cell's editor starts with: the field's text without its
  // trailing blanks.
  std::string edit_text(size_t row, size_t column);
  // Writes the text into the cell's field of the row's record.
  void write(size_t row, size_t column, std::string_view text);

  // Whether a record exists, is not at the table's end and passes the filter.
  bool record_passes(long record);
  // The table's current record when it is one of the rows, else 0.
  long current_record();

  // The selected record; 0 for none.
  long selected() const { return m_selected; }
  void select(long record) { m_selected = record; }
  std::optional<size_t> selected_row();

 private:
  // Finds further rows, in one visit of the table, until enough() holds or
  // the table's end is reached.
  void find_rows(const std::function<bool()>& enough);
  std::vector<std::string> read_cells(long record);

  std::string m_alias;
  std::vector<GridColumn> m_columns;
  std::vector<long> m_records;  // passing record numbers found so far
  bool m_complete = false;      // the table's end was reached
  std::map<size_t, std::vector<std::string>> m_texts;  // a few rows' cells
  long m_selected = 0;
};

// A field's value as a grid shows it.
std::string display_text(const rt::Value& v);

}  // namespace kit
