#pragma once
// How the expression language reaches table fields without depending on the
// table engine: the engine installs itself here. alias "" means the current
// work area.
#include <cstdint>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  // false when there is no such field (or no such alias / no open table).
  virtual bool get(std::string_view alias, std::string_view name, Value& out) = 0;
  virtual bool set(std::string_view alias, std::string_view name, const Value& v) = 0;

  // Optional, for expressions evaluated many times (a filter, record after
  // record): a compiled name remembers where its field is and skips the
  // search by name while the same table stays open in the area.
  //
  // layout_id: a number for the table open under alias now and its fields;
  // another table (or the same file opened again) gets another number, and
  // numbers are never reused in the process. 0: no table, or no fast path
  // (the default), and then get/set by name are used.
  virtual uint64_t layout_id(std::string_view alias) {
    (void)alias;
    return 0;
  }
  // The field's position in that table, -1 when it has none of that name.
  virtual int field_position(std::string_view alias, std::string_view name) {
    (void)alias, (void)name;
    return -1;
  }
  // The field at that position of the table under alias (as get).
  virtual bool get_at(std::string_view alias, int position, Value& out) {
    (void)alias, (void)position, (void)out;
    return false;
  }

  // Optional, for tests that need no value (a filter's comparisons and
  // text functions): the stored bytes of the field at that position of the
  // current record, valid until the table moves or the field is read again.
  //   'C' the text as its value holds it (blanks at the end)
  //   'M' the memo's text
  //   'N', 'F', 'L', 'D' the characters stored in the record
  // false: no bytes (get_at then gives the value, or raises the fault).
  struct Bytes {
    std::string_view data;
    char type = 0;
    int decimals = 0;
  };
  virtual bool bytes_at(std::string_view alias, int position, Bytes& out) {
    (void)alias, (void)position, (void)out;
    return false;
  }
  // The same for a position found in the table of that layout_id: false too
  // when another table is open under alias now (the caller looks again).
  virtual bool bytes_in(std::string_view alias, uint64_t layout, int position, Bytes& out) {
    return layout_id(alias) == layout && bytes_at(alias, position, out);
  }

  // Optional, for a filter's fields read record after record: where the
  // field at that position lies in every record of the table under alias
  // (false for one whose bytes are elsewhere, a memo), and the current
  // record's bytes of the table under alias with that table's layout_id
  // (layout 0 and no bytes when there is none). The bytes at offset, width
  // long, are the field's as bytes_at gives them, valid as long as those.
  struct Slice {
    int offset = -1;
    int width = 0;
    char type = 0;
    int decimals = 0;
  };
  virtual bool field_slice(std::string_view alias, int position, Slice& out) {
    (void)alias, (void)position, (void)out;
    return false;
  }
  struct Record {
    uint64_t layout = 0;
    const char* bytes = nullptr;
  };
  virtual Record current_record(std::string_view alias) {
    (void)alias;
    return {};
  }
};

// Not owned; the engine's instance lives for the whole process. Read inline:
// a filter asks for it at every field of every record.
namespace detail {
inline FieldAccess* installed_field_access = nullptr;
}
inline void set_field_access(FieldAccess* access) { detail::installed_field_access = access; }
inline FieldAccess* field_access() { return detail::installed_field_access; }

}  // namespace rt
