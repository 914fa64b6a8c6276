#include "tests/platform/table/exercise.h"

#include <cstdio>
#include <fstream>

#include "platform/table/table.h"
#include "tests/support/error_recorder.h"

namespace table_test {

namespace {

rt::Value sample_for(char type) {
  switch (type) {
    case 'N':
    case 'F': return rt::Value(-12.75);
    case 'L': return rt::Value(true);
    case 'D': return rt::Value(rt::Date{2451545});
    case 'M': return rt::Value(std::string(700, 'm'));
    default: return rt::Value(std::string("sample text"));
  }
}

void read_all_fields() {
  for (int i = 1; i <= table::field_count(); ++i) table::field_get(table::field_name(i));
}

}  // namespace

int exercise_table(const std::string& dbf_path) {
  test_support::RecordingHandler handler;
  if (table::open(dbf_path, table::Share::Exclusive)) {
    int steps = 0;
    for (table::go_top(); !table::at_end() && steps < 5000; table::skip(), ++steps) read_all_fields();
    for (table::go_bottom(); !table::at_begin() && steps < 10000; table::skip(-1), ++steps) read_all_fields();
    table::go_to(1);
    for (int i = 1; i <= table::field_count(); ++i) {
      std::string name = table::field_name(i);
      // the field's own kind; the letter is read back from a value of that kind
      rt::Value v = table::field_get(name);
      char type = v.is_number() ? 'N' : v.is_logical() ? 'L' : v.is_date() ? 'D' : 'C';
      table::field_set(name, sample_for(type));
      table::field_set(name, sample_for('M'));
    }
    table::append_blank();
    read_all_fields();
    table::go_to(1);
    table::delete_record();
    table::pack();
    for (table::go_top(); !table::at_end() && steps < 20000; table::skip(), ++steps) read_all_fields();
    table::close_all();
  }
  return static_cast<int>(handler.errors.size());
}

std::string write_fuzz_files(const std::string& base, const unsigned char* data, size_t size) {
  size_t n = 0;
  if (size >= 4) n = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<size_t>(data[3]) << 24);
  const unsigned char* rest = size >= 4 ? data + 4 : data;
  size_t rest_size = size >= 4 ? size - 4 : 0;
  if (n > rest_size) n = rest_size;
  std::string dbf = base + ".dbf";
  std::string dbt = base + ".dbt";
  std::ofstream(dbf, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(rest), static_cast<std::streamsize>(n));
  std::ofstream(dbt, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(rest + n), static_cast<std::streamsize>(rest_size - n));
  return dbf;
}

}  // namespace table_test
