#pragma once
// The dBASE table engine: numbered work areas, records, filters and locks.
// Work area numbers start at 1; one area is current at a time. Failures are
// raised as error objects (rt::raise) with the codes of runtime/errors.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace table {

enum class Share { Exclusive, Shared };

// --- work areas
int current_area();                         // the selected area's number
void select_area(int area);                 // selects by number (0: the first free area)
bool select_alias(std::string_view alias);  // selects the area open under alias; false if none
int first_free_area();
std::string alias();                        // the current area's alias, "" when none is open
bool is_open();                             // a table is open in the current area

// Opens path in the current area (closing what was open there), or in the
// first free area when new_area is true (and selects it). alias "" derives it
// from the file name (upper case, no folder, no extension). Returns false when
// the open failed quietly (the handler answered false); the network-error
// flag is then set.
bool open(std::string_view path, Share share, std::string_view alias = "", bool new_area = false);
void close();       // the current area
void close_all();
// Writes what every open table holds in memory into its files: a changed or
// appended record, the header's count. Nothing when nothing changed. The
// window kit runs it each time an event handler returns.
void write_pending();
// write_pending, and what was written to each table's files since its last
// commit is put on the disk (a file not written since is not flushed). The
// window kit runs it before it shows a message box.
void commit();

// The network-error flag: set when an open or an append failed quietly.
bool network_error();
void set_network_error(bool on);

// --- records of the current area
long record_count();
long record_number();    // the current record; record_count()+1 at the end
bool at_end();           // on no record (end of table)
bool at_begin();
void go_top();           // first record that passes the filter
void go_bottom();        // last record that passes the filter
void go_to(long recno);  // no filter test; 0 or past the last: the end
void skip(long n = 1);   // honours the filter
bool deleted();          // the current record is marked deleted

// Fields by name; at the end of the table every field reads as its empty
// value. Unknown names raise the alias/field error.
bool field_exists(std::string_view name);
rt::Value field_get(std::string_view name);
void field_set(std::string_view name, const rt::Value& v);  // nothing on no record
int field_count();
std::string field_name(int index);  // 1-based

// A new record. In exclusive use it is written when it is left (moved off,
// committed, unlocked, closed or written with what is pending), with the
// fields it was given; in shared use the blank record is written at once,
// for the other openers to see. False when nothing was appended: a shared
// append's lock was refused (code 40; a false answer sets the network-error
// flag), or the table may not be written (raised as such).
bool append_blank();
void delete_record();
void pack();          // exclusive use only

// --- filter: a compiled block and its description text
void set_filter(rt::BlockRef condition, std::string_view text);
void clear_filter();
std::string filter_text();
bool passes_filter();  // the current record passes the filter (true without one)

// --- locks: one attempt each, never waiting
bool lock_file();
bool lock_record();
void unlock_all();

// --- creating tables (the fixture tool, tests)
struct FieldSpec {
  std::string name;  // at most 10 characters
  char type = 'C';   // C, N, F, L, D, M
  int width = 0;     // L 1, D 8, M 10
  int decimals = 0;
};
// Creates an empty table, and its memo file (the same name with ".dbt") when
// it has memo fields. Replaces existing files. False with the fault.
bool create(std::string_view path, const std::vector<FieldSpec>& fields, std::string* fault = nullptr);

// The expression language reads fields as names; registers the engine as its
// field resolver and the engine's procedures that code texts call by name.
void install();

}  // namespace table
