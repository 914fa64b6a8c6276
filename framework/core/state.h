#pragma once
// Access to the framework's state in its named globals. Every read goes to
// the named global afresh, so code run by name that replaces or changes a
// table is seen at once (QV_AS above all: it is read again at every use).
#include <string>
#include <string_view>

#include "platform/runtime/text.h"
#include "platform/runtime/value.h"

namespace fw {

// The list held by a table's named global. A missing global raises the
// undefined-variable error and gives null, as does a global that holds no
// list; callers treat null as an empty table.
rt::ArrayRef table_of(std::string_view global);
size_t table_size(std::string_view global);
// The record at a 1-based position; the bound error (and the empty value)
// past the end.
rt::Value table_at(std::string_view global, size_t pos);
// Appends and returns the new number of entries (0 when there is no table).
size_t table_append(std::string_view global, rt::Value record);

// A slot of a record, 1-based. Past the record's end (or on a value that is
// no record) the bound error is raised and the empty value is read, and a
// write changes nothing.
rt::Value slot(const rt::Value& record, int n);
void set_slot(const rt::Value& record, int n, rt::Value v);

// QV_AS.
rt::Value current_server_index();
void set_current_server(const rt::Value& index);
// The record QV_SERVERS[QV_AS] and its slots.
rt::Value current_server();
rt::Value server_slot(int n);
void set_server_slot(int n, rt::Value v);
// Raises the current server's counter in that ServerRecord slot by one and
// returns it: the id of the record being made.
rt::Value next_id(int counter_slot);
// Whether a record's first slot (its server) is the current server.
bool owned_by_current(const rt::Value& record);

// QV_SYSMEM slots.
rt::Value sysmem(int n);
void set_sysmem(int n, rt::Value v);

// The first record of a table, in table order, that passes the test; the
// empty value when none does.
template <typename Test>
rt::Value first_where(std::string_view table, Test test) {
  rt::ArrayRef t = table_of(table);
  if (!t) return rt::Value();
  for (size_t i = 0; i < t->size(); ++i)
    if (test((*t)[i])) return (*t)[i];
  return rt::Value();
}

// A named global's value (the empty value when there is none).
rt::Value flag(std::string_view global);
// A flag's value as a number, 0 when it holds none.
double flag_number(std::string_view global);

// A name as names are compared: trimmed and upper-cased.
inline std::string fold_name(std::string_view name) { return rt::upper(rt::trim(name)); }
// The same of a value; a value that is no text gives "".
std::string folded(const rt::Value& v);
// Whether a text, trimmed, is empty (a value that is no text counts as empty).
bool blank(const rt::Value& v);
// A switch counts as on when its text, trimmed and upper-cased, begins with "ON".
bool switched_on(const rt::Value& v);
// Numbers equal by value (no other kind matches).
bool same_number(const rt::Value& a, const rt::Value& b);

}  // namespace fw
