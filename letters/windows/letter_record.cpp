/*
 * Carries the letter window's control values into the table's current record, setting the module
 * line before each statement it stands for.
 */
#include "letters/windows/letter_record.h"

#include <vector>

#include "letters/date_text.h"
#include "letters/module_lines.h"
#include "platform/kit/kit.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/value.h"
#include "platform/table/table.h"

namespace letters {

// All reads come before the first write. A plain entry takes two lines and a date three:
// LETEDITSAVE's first group, three plain and one date from 807, returns 816, its next statement's
// line.
int copy_fields(const char* window, int first_line, std::initializer_list<FieldCopy> group) {
  int line = first_line;
  std::vector<rt::Value> values;
  values.reserve(group.size());
  for (const FieldCopy& f : group) {
    set_module_line(line++);
    values.push_back(kit::get(window, f.control, "Value"));
    if (f.date) {
      set_module_line(line++);
      values.back() = rt::Value(date_text(values.back().date()));
    }
  }
  size_t i = 0;
  for (const FieldCopy& f : group) {
    set_module_line(line++);
    table::field_set(f.field, values[i++]);
  }
  return line;
}

// Date and time are both taken before either field is written.
void stamp_save(int first_line) {
  set_module_line(first_line);
  rt::Value vrecdate = rt::Value(date_text(rtl::today()));
  set_module_line(first_line + 1);
  rt::Value vrectime = rt::Value(rtl::time_of_day());
  set_module_line(first_line + 2);
  table::field_set("RECDATE", vrecdate);
  set_module_line(first_line + 3);
  table::field_set("RECTIME", vrectime);
}

}  // namespace letters
