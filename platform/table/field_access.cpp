// How the expression language reaches the fields of the open tables, and the
// engine's procedures that code texts call by name.
#include "platform/runtime/fields.h"
#include "platform/runtime/procedures.h"
#include "platform/table/dbf_table.h"
#include "platform/table/table.h"
#include "platform/table/work_areas.h"

namespace table {

namespace {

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
  bool get_at(std::string_view alias, int position, rt::Value& out) override {
    DbfTable* t = table_of(alias);
    if (!t || position < 0 || position >= t->field_count()) return false;
    out = t->get(position);
    return true;
  }
  bool bytes_at(std::string_view alias, int position, Bytes& out) override {
    DbfTable* t = table_of(alias);
    if (!t || position < 0 || position >= t->field_count()) return false;
    const dbf::Field& f = t->field(position);
    if (!t->bytes(position, out.data)) return false;
    out.type = f.type;
    out.decimals = f.decimals;
    return true;
  }
};

rt::Value p_recno(rt::Args&) { return rt::Value(record_number()); }
rt::Value p_reccount(rt::Args&) { return rt::Value(record_count()); }
rt::Value p_eof(rt::Args&) { return rt::Value(at_end()); }
rt::Value p_bof(rt::Args&) { return rt::Value(at_begin()); }
rt::Value p_deleted(rt::Args&) { return rt::Value(deleted()); }
rt::Value p_alias(rt::Args&) { return rt::Value(alias()); }
rt::Value p_neterr(rt::Args& a) {
  bool was = network_error();
  if (a.passed(1) && a[1].is_logical()) set_network_error(a[1].logical());
  return rt::Value(was);
}

}  // namespace

void install() {
  static TableFields fields;
  rt::set_field_access(&fields);
  rt::register_procedures({
      {"RECNO", p_recno},
      {"RECCOUNT", p_reccount},
      {"LASTREC", p_reccount},
      {"EOF", p_eof},
      {"BOF", p_bof},
      {"DELETED", p_deleted},
      {"ALIAS", p_alias},
      {"NETERR", p_neterr},
  });
}

}  // namespace table
