// How the expression language reaches the fields of the open tables, and the
// engine's procedures that code texts call by name.
#include "platform/runtime/fields.h"
#include "platform/runtime/procedures.h"
#include "platform/table/dbf_table.h"
#include "platform/table/table.h"
#include "platform/table/work_areas.h"

namespace table {

namespace {

// Every override looks the alias up afresh and keeps no table pointer, so a work area may close or
// change its table between calls. Without a table the answer is false, 0, -1 or an empty record,
// and no fault is raised here.
class TableFields final : public rt::FieldAccess {
 public:
  bool get(std::string_view alias, std::string_view name, rt::Value& out) override {
    DbfTable* t = table_of(alias);
    if (!t) return false;
    int i = t->field_index(name);
    if (i < 0) return false;
    out = t->get(i);
    return true;
  }
  bool set(std::string_view alias, std::string_view name, const rt::Value& v) override {
    DbfTable* t = table_of(alias);
    if (!t) return false;
    int i = t->field_index(name);
    if (i < 0) return false;
    t->set(i, v);
    return true;
  }
  uint64_t layout_id(std::string_view alias) override {
    DbfTable* t = table_of(alias);
    return t ? t->layout_id() : 0;
  }
  int field_position(std::string_view alias, std::string_view name) override {
    DbfTable* t = table_of(alias);
    return t ? t->field_index(name) : -1;
  }
  // The position may be the -1 that field_position gives for an unknown name, so the range is
  // checked before the field is touched.
  bool get_at(std::string_view alias, int position, rt::Value& out) override {
    DbfTable* t = table_of(alias);
    if (!t || position < 0 || position >= t->field_count()) return false;
    out = t->get(position);
    return true;
  }
  bool bytes_at(std::string_view alias, int position, Bytes& out) override {
    DbfTable* t = table_of(alias);
    return t && bytes_of(*t, position, out);
  }
  // One look for the table, for a filter reads a few fields of every record.
  bool bytes_in(std::string_view alias, uint64_t layout, int position, Bytes& out) override {
    DbfTable* t = table_of(alias);
    // A position holds only for the layout it was looked up in: position 3 remembered under layout
    // 7 is refused once the alias stands for layout 8.
    return t && t->layout_id() == layout && bytes_of(*t, position, out);
  }

  bool field_slice(std::string_view alias, int position, Slice& out) override {
    DbfTable* t = table_of(alias);
    if (!t || position < 0 || position >= t->field_count()) return false;
    const dbf::Field& f = t->field(position);
    // A memo's text is not in the record itself, so no slice can describe it; bytes_at serves it
    // instead.
    if (f.type == 'M') return false;
    // Offsets count from the deletion flag at byte 0: offset 11 with width 8 covers bytes 11 to 18
    // of record_view.
    out = {static_cast<int>(f.offset), static_cast<int>(f.width), f.type, static_cast<int>(f.decimals)};
    // The caller then reads the record directly, past bytes(), so the read is noted here.
    t->reads_in_view(position);
    return true;
  }
  // The pointer goes stale when the table moves or its record is changed, so it is fetched anew
  // for each record.
  Record current_record(std::string_view alias) override {
    DbfTable* t = table_of(alias);
    if (!t) return {};
    return {t->layout_id(), t->record_view()};
  }

 private:
  static bool bytes_of(DbfTable& t, int position, Bytes& out) {
    if (position < 0 || position >= t.field_count()) return false;
    const dbf::Field& f = t.field(position);
    // An unreadable memo ends here, leaving type and decimals as they were.
    if (!t.bytes(position, out.data)) return false;
    out.type = f.type;
    out.decimals = f.decimals;
    return true;
  }
};

// The flag as it was; set when a logical is passed.
rt::Value NETERR(const rt::Value& on) {
  bool was = network_error();
  if (on.is_logical()) set_network_error(on.logical());
  return was;
}

}  // namespace

void install() {
  // Static because the runtime keeps this address after install returns.
  static TableFields fields;
  rt::set_field_access(&fields);
  rt::register_procedures({
      // the engine's own functions, as they are
      {"RECNO", rt::adapt<record_number>},
      {"RECCOUNT", rt::adapt<record_count>},
      {"LASTREC", rt::adapt<record_count>},
      {"EOF", rt::adapt<at_end>},
      {"BOF", rt::adapt<at_begin>},
      {"DELETED", rt::adapt<deleted>},
      {"ALIAS", rt::adapt<alias>},
      {"NETERR", rt::adapt<NETERR>},
  });
}

}  // namespace table
