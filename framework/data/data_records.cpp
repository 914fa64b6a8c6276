// The records of the open data file: appending, deleting, the record cursor,
// and loading a record into named globals named after the fields and back.
#include <string>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/data_file_state.h"
#include "framework/data/data_files.h"
#include "framework/data/slots.h"
#include "framework/data/work_values.h"
#include "platform/expr/expr.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"

namespace fw {

SubshellIds data_subshell() {
  return {sysmem(mem::kDataAtomId), sysmem(mem::kDataShellId), sysmem(mem::kDataSubshellId)};
}

double record_cursor() { return sysmem(mem::kRecordCursor).number(); }
double record_count() { return sysmem(mem::kRecordCount).number(); }

std::optional<size_t> record_index(double n) {
  if (n < 1) return std::nullopt;
  rt::ArrayRef electrons = table_of(global::kElectrons);
  if (!electrons) return std::nullopt;
  SubshellIds ids = data_subshell();
  double seen = 0;
  for (size_t i = 0; i < electrons->size(); ++i) {
    prefetch_ahead(*electrons, i);
    if (electron_in((*electrons)[i], ids) && ++seen == n) return i;
  }
  return std::nullopt;
}

namespace {

void set_cursor(double n) { set_sysmem(mem::kRecordCursor, rt::Value(n)); }

// A new record's value for a field: "" for a character field, 0 for a
// number field (the type upper-cased begins with "C" or "N"). Left to this
// implementation: a field of any other type starts with the empty value.
rt::Value initial_value(const rt::Value& field_entry) {
  rt::Value type = slot(field_entry, field::kType);
  std::string t = type.is_text() ? rt::upper(type.text()) : std::string();
  if (t.starts_with("C")) return rt::Value("");
  if (t.starts_with("N")) return rt::Value(0);
  return rt::Value();
}

// The field entries of the open file (QV_SYSMEM slot 9).
rt::ValueList fields() {
  rt::Value f = sysmem(mem::kDataFileFields);
  return f.is_array() ? f.items() : rt::ValueList();
}

// A field's name as a named global's name; "" for one that has none.
std::string field_name(const rt::Value& field_entry) {
  rt::Value n = slot(field_entry, field::kName);
  return n.is_text() ? n.text() : std::string();
}

// Each named field of the open file with the record's value list and the
// field's place in it, in field order: field i has value i. A record whose
// value is no list has none; a list shorter than the field list has values
// only for the fields it reaches (read afresh, as the step may shorten it).
template <typename Each>
void each_named_field(const rt::Value& record, Each each) {
  if (!record.is_array()) return;
  rt::Value values = slot(record, electron::kValue);
  if (!values.is_array()) return;
  rt::ValueList f = fields();
  for (size_t i = 0; i < f.size() && i < values.items().size(); ++i) {
    std::string name = field_name(f[i]);
    if (!name.empty()) each(name, values.items(), i);
  }
}

// The record at the cursor; the empty value when the cursor is 0 or no
// electron reaches its position.
rt::Value current_record() {
  std::optional<size_t> i = record_index(record_cursor());
  return i ? table_at(global::kElectrons, *i + 1) : rt::Value();
}

}  // namespace

void QV_ADDNR() {
  // 1. The new record's electron id.
  rt::Value id = next_id(srv::kLastElectronId);
  // 2. It is the last record and the current one.
  double count = record_count() + 1;
  set_sysmem(mem::kRecordCount, rt::Value(count));
  set_cursor(count);
  // 3. One initial value per field, in field order.
  rt::ValueList values;
  for (const rt::Value& f : fields()) values.push_back(initial_value(f));
  // 4. A data block of the data subshell, whether or not a file is open.
  SubshellIds ids = data_subshell();
  table_append(global::kElectrons, rt::Value::array({current_server_index(), ids.atom, ids.shell, ids.subshell, id,
                                                     rt::Value(electron::kDataBlock), rt::Value("DATA_BLOCK"),
                                                     rt::Value::array(std::move(values))}));
}

void QV_DELTR() {
  // 1. No current record: nothing happens.
  double cursor = record_cursor();
  if (cursor == 0) return;
  // 2. The scan position in X, the count of the data subshell's electrons
  //    met so far in Y.
  WorkValues work("QV_DELTR");
  rt::ArrayRef electrons = table_of(global::kElectrons);
  if (!electrons) return;
  SubshellIds ids = data_subshell();
  double count = 0;
  for (size_t i = 0; i < electrons->size(); ++i) {
    work.set("X", rt::Value(i + 1));
    if (!electron_in((*electrons)[i], ids)) continue;
    work.set("Y", rt::Value(++count));
    if (count == cursor) {
      electrons->erase(electrons->begin() + static_cast<std::ptrdiff_t>(i));
      set_cursor(cursor - 1);
      set_sysmem(mem::kRecordCount, rt::Value(record_count() - 1));
      return;
    }
  }
  // 3. The count never reached the cursor: nothing changes.
}

void QV_GOTOFR() {
  if (record_count() != 0) set_cursor(1);
}
void QV_GOTOLR() { set_cursor(record_count()); }
void QV_GOTONR() {
  double cursor = record_cursor();
  if (cursor != record_count()) set_cursor(cursor + 1);
}
void QV_GOTOPR() {
  double cursor = record_cursor();
  if (cursor > 1) set_cursor(cursor - 1);
}
rt::Value QV_GRN() { return sysmem(mem::kRecordCursor); }
rt::Value QV_GRC() { return sysmem(mem::kRecordCount); }

// Field i takes value i, as the value itself (a list is shared). Left to
// this implementation: a record whose value is no list, or a list shorter
// than the field list, gives values only to the fields it has a value for;
// a field without a name is passed over.
void load_record(const rt::Value& record) {
  each_named_field(record,
                   [](const std::string& name, rt::ValueList& values, size_t i) { rt::var_set(name, values[i]); });
}

void QV_LR() { load_record(current_record()); }

// Value i := the field's name evaluated as an expression (the named global
// QV_LR published, as the program has changed it). The value list changes
// in place. Left to this implementation: as in QV_LR, only the values the
// record has are stored, and a record whose value is no list is left alone.
void QV_UR() {
  each_named_field(current_record(), [](const std::string& name, rt::ValueList& values, size_t i) {
    rt::Value v = expr::evaluate(name);
    if (i < values.size()) values[i] = std::move(v);  // the code run may shorten the list
  });
}

}  // namespace fw
