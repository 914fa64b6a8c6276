// The search window's handlers that act on the grid's selected letter:
// BROWSECLICK (edit window), LETPASS (recipient) and LETDEL (delete). With
// no row selected the grid's Value is 0, the table goes to its end, and no
// record is changed. Nothing is asked and nothing is reported.
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/windows/search_window.h"
#include "platform/kit/kit.h"
#include "platform/runtime/procedures.h"
#include "platform/table/table.h"

namespace letters {

namespace {

long selected_record() { return static_cast<long>(kit::get(kSearchWindow, kResultGrid, "Value").number()); }

void refresh_grid() {
  kit::method(kSearchWindow, kResultGrid, "Refresh");
}

void focus_grid() { kit::method(kSearchWindow, kResultGrid, "SetFocus"); }

}  // namespace

void BROWSECLICK() {
  // The selected letter becomes the current record.
  set_module_line(846);
  long record = selected_record();
  set_module_line(847);
  table::go_to(record);
  // The edit window on it, until it is released.
  set_module_line(848);
  rt::call("EDITLET");
  // The grid shows the change and keeps the keyboard.
  set_module_line(849);
  refresh_grid();
  set_module_line(850);
  focus_grid();
}

void LETPASS() {
  // The recipient exactly as typed; an empty text clears it.
  set_module_line(944);
  rt::Value recipient = kit::get(kSearchWindow, "textpass", "Value");
  // The selected letter becomes the current record.
  set_module_line(945);
  long record = selected_record();
  set_module_line(946);
  table::go_to(record);
  // The engine pads or cuts it to the field; on no record nothing changes.
  set_module_line(947);
  table::field_set("LETMAN", recipient);
  // The grid shows the change and keeps the keyboard.
  set_module_line(948);
  refresh_grid();
  set_module_line(949);
  focus_grid();
}

void LETDEL() {
  // The selected letter becomes the current record.
  set_module_line(952);
  long record = selected_record();
  set_module_line(953);
  table::go_to(record);
  // Marked and packed: later letters move down by one number. With no
  // row selected the table stands on no record and nothing is marked.
  set_module_line(954);
  if (!table::at_end()) table::delete_record();
  set_module_line(955);
  table::pack();
  // The letter before it, but not less than the first.
  set_module_line(956);
  record = record - 1;
  set_module_line(957);
  if (record < 1) {
    set_module_line(958);
    record = 1;
  }
  // Ignored by the grid when that letter does not pass the filter.
  set_module_line(960);
  kit::set(kSearchWindow, kResultGrid, "Value", rt::Value(record));
  // The grid shows the change and keeps the keyboard.
  set_module_line(961);
  refresh_grid();
  set_module_line(962);
  focus_grid();
}

}  // namespace letters
