#pragma once
// A list of names opened into QV_SYSMEM and the slot of its cursor: the open
// vessel's atoms and the open reaction's four item lists move alike. The
// moves stop at either end and report nothing; cursor 0 means none.
#include <vector>

#include "platform/runtime/value.h"

namespace fw {

struct OpenList {
  int list;    // QV_SYSMEM slot of the list
  int cursor;  // QV_SYSMEM slot of its cursor
};

size_t open_count(OpenList l);
// The entry under the cursor, without a range test of its own: a cursor on
// no entry fails with the run-time's array-bound error.
rt::Value open_name(OpenList l);
// Whether the cursor stands on an entry.
bool open_on_entry(OpenList l);
void open_first(OpenList l);     // 1 when the list has entries, else 0
void open_last(OpenList l);      // the number of entries
void open_next(OpenList l);      // + 1 unless on the count
void open_previous(OpenList l);  // - 1 unless on 1 or 0

// Replaces the list by a new one holding these names; the cursor goes to 1
// when there are any and is left alone otherwise.
void open_fill(OpenList l, rt::ValueList names);
// An empty list and cursor 0.
void open_close(OpenList l);

}  // namespace fw
