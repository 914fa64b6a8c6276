/*
 * Moves a cursor over a list of names, both held in the QV_SYSMEM slots that the passed OpenList
 * gives, so the same functions serve several lists and hold no state of their own.
 */
#include "framework/data/open_list.h"

#include "framework/core/state.h"

namespace fw {

namespace {
double cursor_of(OpenList l) { return sysmem(l.cursor).number(); }
void set_cursor(OpenList l, double n) { set_sysmem(l.cursor, rt::Value(n)); }
}  // namespace

size_t open_count(OpenList l) {
  rt::Value list = sysmem(l.list);
  return list.is_array() ? list.items().size() : 0;
}

rt::Value open_name(OpenList l) { return slot(sysmem(l.list), static_cast<int>(cursor_of(l))); }

bool open_on_entry(OpenList l) {
  double c = cursor_of(l);
  // Filling with no names keeps the old cursor, so a cursor of 2 over zero entries can occur and
  // gives false here.
  return c >= 1 && c <= static_cast<double>(open_count(l));
}

void open_first(OpenList l) { set_cursor(l, open_count(l) > 0 ? 1 : 0); }

void open_last(OpenList l) { set_cursor(l, static_cast<double>(open_count(l))); }

void open_next(OpenList l) {
  double c = cursor_of(l);
  if (c != static_cast<double>(open_count(l))) set_cursor(l, c + 1);
}

void open_previous(OpenList l) {
  double c = cursor_of(l);
  if (c != 1 && c != 0) set_cursor(l, c - 1);
}

void open_fill(OpenList l, rt::ValueList names) {
  // Must be read before the list is moved from, as names no longer tells it afterwards.
  bool any = !names.empty();
  set_sysmem(l.list, rt::Value::array(std::move(names)));
  if (any) set_cursor(l, 1);
}

void open_close(OpenList l) {
  set_sysmem(l.list, rt::Value::array());
  set_cursor(l, 0);
}

}  // namespace fw
