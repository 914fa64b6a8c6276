// DOFILTER: the search button. The filter text grows in MYSE one term per
// chosen criterion, statement by statement, and is then installed on the
// letters table; the grid shows what passes.
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/search/search_filter.h"
#include "letters/windows/search_window.h"
#include "platform/kit/kit.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace letters {

namespace {

rt::Value control_value(const char* control) { return kit::get(kSearchWindow, control, "Value"); }

// A criterion is chosen when its check box's Value equals TRUE.
bool ticked(const char* check_box) {
  rt::Value value = control_value(check_box);
  return rt::equal(value, rt::var_value("TRUE"));
}

// myse = myse + term
void add_term(const std::string& term) {
  rt::var_set(kFilterGlobal, rt::Value(rt::var_value(kFilterGlobal).text() + term));
}

// The range of two date pickers as trimmed date texts of the process's date
// format; `line` is the first of the six statements that read them.
DateRange date_range(int line, const char* from_picker, const char* to_picker) {
  set_module_line(line);
  rt::Value from = control_value(from_picker);
  set_module_line(line + 1);
  rt::Value to = control_value(to_picker);
  set_module_line(line + 2);
  std::string from_text = rtl::date_to_text(from.date());
  set_module_line(line + 3);
  std::string to_text = rtl::date_to_text(to.date());
  set_module_line(line + 4);
  from_text = rt::trim(from_text);
  set_module_line(line + 5);
  to_text = rt::trim(to_text);
  return {from_text, to_text};
}

enum class Typed { Trimmed, AsTyped };

// A criterion with a typed text: read only when its box is ticked. `line` is
// the line of the box's statement.
void text_criterion(int line, const char* check_box, const char* text_box, Typed typed,
                    std::string (*term)(std::string_view)) {
  set_module_line(line);
  bool chosen = ticked(check_box);
  set_module_line(line + 1);
  if (!chosen) return;
  set_module_line(line + 2);
  std::string value = control_value(text_box).text();
  if (typed == Typed::Trimmed) value = rt::trim(value);
  set_module_line(line + 3);
  add_term(term(value));
}

void date_criterion(int line, const char* check_box, const char* from_picker, const char* to_picker,
                    const char* field) {
  set_module_line(line);
  bool chosen = ticked(check_box);
  set_module_line(line + 1);
  if (!chosen) return;
  DateRange range = date_range(line + 2, from_picker, to_picker);
  set_module_line(line + 8);
  add_term(date_range_term(field, range.from, range.to));
}

void flag_criterion(int line, const char* check_box, const char* field) {
  set_module_line(line);
  bool chosen = ticked(check_box);
  set_module_line(line + 1);
  if (!chosen) return;
  set_module_line(line + 2);
  add_term(flag_term(field));
}

std::string letter_number_term(std::string_view v) { return prefix_term("LETNUM", v); }
std::string issuing_party_term(std::string_view v) { return prefix_term("LETREGION", v); }
std::string department_term(std::string_view v) { return prefix_term("LETDEP", v); }

}  // namespace

void DOFILTER() {
  // A filter that passes every letter, to begin with.
  set_module_line(856);
  rt::var_set(kFilterGlobal, rt::Value(kFilterAll));
  // The letter type, always.
  set_module_line(857);
  rt::Value letter_type = control_value("list1");
  set_module_line(858);
  add_term(letter_type_term(static_cast<int>(letter_type.number())));
  // Each ticked criterion in the order of the filter text.
  text_criterion(859, "check1", "text1", Typed::Trimmed, letter_number_term);
  text_criterion(864, "check3", "text3", Typed::Trimmed, issuing_party_term);
  text_criterion(869, "check2", "text2", Typed::AsTyped, subject_term);
  date_criterion(874, "check4", "datepicker1", "datepicker2", "LETDATE");
  date_criterion(884, "check6", "datepicker3", "datepicker4", "RECDATE");
  date_criterion(894, "check11", "datepicker5", "datepicker6", "LETREM");
  flag_criterion(904, "check8", "MOTNUM1");
  flag_criterion(908, "check9", "MOTNUM2");
  flag_criterion(912, "check10", "MOTNUM3");
  text_criterion(916, "checkdep", "textdep", Typed::Trimmed, department_term);
  // Installed with its own text as the description.
  set_module_line(921);
  install_search_filter(rt::var_value(kFilterGlobal).text());
  // The end of the table when no letter passes.
  set_module_line(922);
  table::go_top();
  // The grid shows what passes and keeps the keyboard.
  set_module_line(923);
  kit::method(kSearchWindow, kResultGrid, "Refresh");
  set_module_line(924);
  kit::method(kSearchWindow, kResultGrid, "SetFocus");
}

}  // namespace letters
