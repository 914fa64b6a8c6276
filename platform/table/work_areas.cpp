// The numbered work areas and the operations of table.h on the current one.
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"
#include "platform/table/dbf_table.h"
#include "platform/table/table.h"
#include "platform/table/table_errors.h"
#include "platform/table/work_areas.h"

namespace table {

namespace {

// An area counts as open exactly while table is set; open fills both members, and close_area
// empties both.
struct Area {
  std::unique_ptr<DbfTable> table;
  std::string alias;
};

struct Areas {
  std::vector<Area> areas = std::vector<Area>(2);  // index 0 unused
  int current = 1;
  // Set when the error raised for a failed open or a refused append lock is answered with logical
  // false. The next open or append that succeeds clears it, and set_network_error overwrites it.
  bool network_error = false;
  // A filter may close its own table (or another one that is moving) while
  // the table runs it: such a table is kept here until the call into the
  // tables has returned.
  int calls = 0;
  // Tables already taken out of their areas but perhaps still running further up the call stack;
  // the end of the outermost TableCall destroys them.
  std::vector<std::unique_ptr<DbfTable>> closed;

  // Grows the list to reach n: with 2 areas, at(7) makes 8. Growing can move every Area, so a
  // reference obtained earlier must not be used after it.
  Area& at(int n) {
    if (static_cast<size_t>(n) >= areas.size()) areas.resize(static_cast<size_t>(n) + 1);
    return areas[static_cast<size_t>(n)];
  }
};

// Inline: a filter comes here for each field it reads of each record.
inline Areas& state() {
  static Areas s;
  return s;
}

// A call into a table that may run its filter.
class TableCall {
 public:
  // Calls nest: a filter run by skip may itself call skip, which raises the count to 2. The inner
  // end brings it back to 1 and leaves the closed tables alone, as the outer skip may still be
  // running in one of them.
  TableCall() { ++state().calls; }
  ~TableCall() {
    if (--state().calls == 0) state().closed.clear();
  }
  TableCall(const TableCall&) = delete;
  TableCall& operator=(const TableCall&) = delete;
};

// Every number select_area selects is made an area, so current is one.
Area& current() {
  Areas& s = state();
  return s.areas[static_cast<size_t>(s.current)];
}

// The table of the current area; raises "no table in use" when none is open.
DbfTable* in_use(const char* operation) {
  DbfTable* t = current().table.get();
  // The raise can return, so null goes back to the caller, which must test it before using the
  // table.
  if (!t) raise_table_error(rt::kErrNoTable, "Workarea not in use", "", 0, false, operation);
  return t;
}

// Cuts after the last slash, backslash or colon, so "C:x.dbf" gives "x.dbf"; a path that ends in a
// separator gives an empty name.
std::string file_part(std::string_view path) {
  size_t cut = path.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// A file name without an extension gets ".dbf".
std::string with_extension(std::string_view path) {
  // Only the file part is searched for a dot, so "a.b/letters" still becomes "a.b/letters.dbf".
  std::string name = file_part(path);
  if (name.find('.') != std::string::npos) return std::string(path);
  return std::string(path) + ".dbf";
}

// Cuts at the first dot, not the last: "data/letters.old.dbf" gives "LETTERS".
std::string alias_of(std::string_view path) {
  std::string name = file_part(path);
  size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return rt::upper(name);
}

// The table is moved out first, so the area already reads as free while the unlock and flush run.
// Outside any TableCall the local pointer destroys the table on return; inside one the table is
// told it is closing and handed to the closed list, because its own code may be on the stack.
void close_area(Area& a) {
  if (!a.table) return;
  std::unique_ptr<DbfTable> t = std::move(a.table);
  a.alias.clear();
  t->unlock_all();
  t->flush();
  if (state().calls > 0) {
    t->close_while_running();
    state().closed.push_back(std::move(t));
  }
}

}  // namespace

// When two areas share an alias, the lowest numbered one answers.
DbfTable* table_of(std::string_view alias) {
  if (alias.empty()) return current().table.get();
  for (Area& a : state().areas)
    if (a.table && rt::same_name(a.alias, alias)) return a.table.get();
  return nullptr;
}

int current_area() { return state().current; }

// Zero or a negative number means the lowest free area.
void select_area(int area) {
  if (area <= 0) area = first_free_area();
  state().current = area;
  // Called for its growth alone: current() indexes the list without a range check.
  state().at(area);
}

// Without a match the selection stays as it was.
bool select_alias(std::string_view alias) {
  auto& areas = state().areas;
  for (size_t i = 1; i < areas.size(); ++i) {
    if (areas[i].table && rt::same_name(areas[i].alias, alias)) {
      state().current = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// When every area is taken the answer is one past the end, and select_area then creates it: with
// only area 1 and that one open, the result is 2.
int first_free_area() {
  auto& areas = state().areas;
  for (size_t i = 1; i < areas.size(); ++i)
    if (!areas[i].table) return static_cast<int>(i);
  return static_cast<int>(areas.size());
}

std::string alias() { return current().table ? current().alias : std::string(); }
bool is_open() { return current().table != nullptr; }

bool open(std::string_view path, Share share, std::string_view alias, bool new_area) {
  if (new_area) select_area(0);
  // The old table goes before the new one is tried, so a failed open leaves the area empty.
  close_area(current());
  std::string full = with_extension(path);
  DbfTable::OpenFailure why;
  auto t = DbfTable::open(full, share == Share::Exclusive ? FileShare::Exclusive : FileShare::Shared, why);
  if (!t) {
    bool soft = why.gencode == rt::kErrOpen;  // the failing open can fail quietly
    rt::Value answer = raise_table_error(why.gencode, why.fault, why.file, why.oscode, soft, "OPEN");
    if (soft && answer.is_logical() && !answer.logical()) state().network_error = true;
    return false;
  }
  state().network_error = false;
  Area& a = current();
  a.table = std::move(t);
  a.alias = alias.empty() ? alias_of(full) : rt::upper(alias);
  return true;
}

void close() { close_area(current()); }

// Empties the areas but keeps their number; area 1 becomes current again.
void close_all() {
  for (Area& a : state().areas) close_area(a);
  state().current = 1;
}

// A failure raised here may close tables (the error's end): each is kept
// until the loop is done, and the areas are counted afresh.
void write_pending() {
  TableCall call;
  for (size_t i = 1; i < state().areas.size(); ++i)
    if (DbfTable* t = state().areas[i].table.get()) t->flush();
}

void commit() {
  TableCall call;
  for (size_t i = 1; i < state().areas.size(); ++i)
    if (DbfTable* t = state().areas[i].table.get()) t->commit();
}

bool network_error() { return state().network_error; }
void set_network_error(bool on) { state().network_error = on; }

// The plain queries raise nothing without a table; they answer with a neutral value such as 0.
long record_count() {
  DbfTable* t = current().table.get();
  return t ? t->record_count() : 0;
}

long record_number() {
  DbfTable* t = current().table.get();
  return t ? t->record_number() : 0;
}

// True without a table, so a loop that runs until the end stops at once.
bool at_end() {
  DbfTable* t = current().table.get();
  return t ? t->at_end() : true;
}

bool at_begin() {
  DbfTable* t = current().table.get();
  return t ? t->at_begin() : true;
}

void go_top() {
  // Made before the table is fetched, so that the table outlives the move even if its filter
  // closes it.
  TableCall call;
  if (DbfTable* t = in_use("GOTOP")) t->go_top();
}
void go_bottom() {
  TableCall call;
  if (DbfTable* t = in_use("GOBOTTOM")) t->go_bottom();
}
void go_to(long recno) {
  if (DbfTable* t = in_use("GOTO")) t->go_to(recno);
}
void skip(long n) {
  TableCall call;
  if (DbfTable* t = in_use("SKIP")) t->skip(n);
}

bool deleted() {
  DbfTable* t = current().table.get();
  return t && t->deleted();
}

bool field_exists(std::string_view name) {
  DbfTable* t = current().table.get();
  return t && t->field_index(name) >= 0;
}

rt::Value field_get(std::string_view name) {
  DbfTable* t = in_use("FIELDGET");
  if (!t) return rt::Value();
  int i = t->field_index(name);
  // Whatever the error handler answers becomes the field's value.
  if (i < 0) return raise_table_error(rt::kErrNoAlias, "Variable does not exist", "", 0, false, std::string(name));
  return t->get(i);
}

void field_set(std::string_view name, const rt::Value& v) {
  DbfTable* t = in_use("FIELDPUT");
  if (!t) return;
  int i = t->field_index(name);
  if (i < 0) {
    raise_table_error(rt::kErrNoAlias, "Variable does not exist", "", 0, false, std::string(name));
    return;
  }
  t->set(i, v);
}

int field_count() {
  DbfTable* t = current().table.get();
  return t ? t->field_count() : 0;
}

// Callers count fields from 1 and the table from 0, so index 1 reads field(0); an index out of
// range gives an empty name.
std::string field_name(int index) {
  DbfTable* t = current().table.get();
  if (!t || index < 1 || index > t->field_count()) return {};
  return t->field(index - 1).name;
}

bool append_blank() {
  DbfTable* t = in_use("APPEND");
  if (!t) return false;
  switch (t->append_blank()) {
    case DbfTable::Append::Done:
      state().network_error = false;
      return true;
    case DbfTable::Append::Failed:  // raised already, as what it is
      return false;
    case DbfTable::Append::LockRefused:
      break;
  }
  // Only a refused lock gets here. The error is raised as one that may fail quietly, and a logical
  // false in answer is remembered in network_error.
  rt::Value answer = raise_table_error(rt::kErrAppendLock, "Append lock failed", t->path(), 0, true, "APPEND");
  if (answer.is_logical() && !answer.logical()) state().network_error = true;
  return false;
}

void delete_record() {
  if (DbfTable* t = in_use("DELETE")) t->delete_record();
}

void pack() {
  DbfTable* t = in_use("PACK");
  if (!t) return;
  // Checked before the table is touched, so a shared table is left as it is.
  if (!t->exclusive()) {
    raise_table_error(rt::kErrExclusive, "Exclusive required", t->path(), 0, false, "PACK");
    return;
  }
  t->pack();
}

void set_filter(rt::BlockRef condition, std::string_view text) {
  if (DbfTable* t = in_use("SETFILTER")) t->set_filter(std::move(condition), std::string(text));
}

// Does nothing without a table, whereas set_filter raises.
void clear_filter() {
  if (DbfTable* t = current().table.get()) t->clear_filter();
}

std::string filter_text() {
  DbfTable* t = current().table.get();
  return t ? t->filter_text() : std::string();
}

bool passes_filter() {
  TableCall call;
  DbfTable* t = current().table.get();
  // With no table there is no condition to fail, so the answer is true.
  return !t || t->passes_filter();
}

bool lock_file() {
  DbfTable* t = in_use("FLOCK");
  return t && t->lock_file();
}

bool lock_record() {
  DbfTable* t = in_use("RLOCK");
  return t && t->lock_record();
}

void unlock_all() {
  if (DbfTable* t = current().table.get()) t->unlock_all();
}

}  // namespace table
