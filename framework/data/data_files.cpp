// Declaring, opening and closing virtual data files. File names compare
// case-sensitively and untrimmed, as the ordinary equality does: the open
// or declared name begins with the name asked for.
#include "framework/data/data_files.h"

#include <string>
#include <vector>

#include "framework/core/report.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/data_file_state.h"
#include "framework/data/slots.h"
#include "platform/runtime/compare.h"

namespace fw {

namespace {

// The three names of a subshell, separated by single blanks, for a report.
std::string path_text(const rt::Value& a, const rt::Value& s, const rt::Value& ss) {
  return report_text(a) + " " + report_text(s) + " " + report_text(ss);
}

// The ids of a declared subshell, stored in three QV_SYSMEM slots. A level
// that is not found, and every level below it, gets the empty id: record
// operations then act on no subshell of the store rather than on the one
// of the file opened before.
void store_ids(const SubshellIds& ids, int atom_slot, int shell_slot, int subshell_slot) {
  set_sysmem(atom_slot, ids.atom);
  set_sysmem(shell_slot, ids.shell);
  set_sysmem(subshell_slot, ids.subshell);
}

}  // namespace

void QV_NVDF(const rt::Value& name, const rt::Value& details_atom, const rt::Value& details_shell,
             const rt::Value& details_subshell, const rt::Value& data_atom, const rt::Value& data_shell,
             const rt::Value& data_subshell) {
  table_append(global::kDataFiles, rt::Value::array({name, details_atom, details_shell, details_subshell, data_atom,
                                                     data_shell, data_subshell}));
  if (!reports_visible()) return;
  report_lines({" Creating New Virtual Data File...", "", "", "     File Name :" + report_text(name),
                "     Details in :" + path_text(details_atom, details_shell, details_subshell),
                "     Data in :" + path_text(data_atom, data_shell, data_subshell)});
}

// Left to this implementation: a field electron's name with fewer than two
// "_". Without any "_" the whole name is the field's name, with empty type
// and length; with one "_" the text after it is the type and the length is
// empty. A name that is no text gives a field with an empty name, which the
// record loads and stores pass over.
rt::Value split_field(const rt::Value& electron_name) {
  const std::string name = electron_name.is_text() ? electron_name.text() : std::string();
  std::string field_name = name, type, length;
  size_t first = name.find('_');
  if (first != std::string::npos) {
    field_name = name.substr(0, first);
    size_t second = name.find('_', first + 1);
    if (second == std::string::npos) {
      type = name.substr(first + 1);
    } else {
      type = name.substr(first + 1, second - first - 1);
      length = name.substr(second + 1);
    }
  }
  return rt::Value::array({rt::Value(field_name), rt::Value(type), rt::Value(length)});
}

void QV_OVDF(const rt::Value& name) {
  // The open file's name begins with the name: nothing changes (so an
  // empty name never opens anything).
  if (rt::equal(sysmem(mem::kDataFileName), name)) return;
  // Its area entry {area number, file name}, and it is the open file.
  table_append(global::kAreas, rt::Value::array({sysmem(mem::kDataFileArea), name}));
  set_sysmem(mem::kDataFileName, name);

  // The last declaration whose file name begins with the name.
  // Left to this implementation: a name that matches no declaration opens a
  // file whose subshells are none (every id empty), with no fields.
  rt::Value declaration;
  if (rt::ArrayRef files = table_of(global::kDataFiles))
    for (const rt::Value& f : *files)
      if (rt::equal(slot(f, data_file::kName), name)) declaration = f;
  auto declared = [&](int n) { return declaration.is_array() ? slot(declaration, n) : rt::Value(); };

  // The data subshell, then the details subshell. Left to this
  // implementation: a level not found gets the empty id, as do the levels
  // below it (see store_ids).
  SubshellIds data, details;
  if (declaration.is_array()) {
    data = resolve_subshell(declared(data_file::kDataAtom), declared(data_file::kDataShell),
                            declared(data_file::kDataSubshell), kDataFileRule);
    details = resolve_subshell(declared(data_file::kDetailsAtom), declared(data_file::kDetailsShell),
                               declared(data_file::kDetailsSubshell), kDataFileRule);
  }
  store_ids(data, mem::kDataAtomId, mem::kDataShellId, mem::kDataSubshellId);
  store_ids(details, mem::kDetailsAtomId, mem::kDetailsShellId, mem::kDetailsSubshellId);

  // The fields: the details subshell's variable electrons of any server,
  // in table order. No current record; the count of the data
  // subshell's electrons of any type and server.
  rt::ValueList fields;
  size_t count = 0;
  if (rt::ArrayRef electrons = table_of(global::kElectrons))
    for (const rt::Value& e : *electrons) {
      if (electron_in(e, data)) ++count;
      if (electron_in(e, details) && same_number(slot(e, electron::kType), rt::Value(electron::kVariable)))
        fields.push_back(split_field(slot(e, electron::kName)));
    }
  rt::Value field_list = rt::Value::array(std::move(fields));
  set_sysmem(mem::kDataFileFields, field_list);
  set_sysmem(mem::kRecordCursor, rt::Value(0));
  set_sysmem(mem::kRecordCount, rt::Value(count));

  // The open report: each field's name, type and length on lines of
  // their own, each followed by one blank.
  if (reports_visible()) {
    std::vector<std::string> lines{" Open Virtual Data File...", "  " + report_text(name), "     Details :"};
    for (const rt::Value& f : field_list.items())
      for (int part : {field::kName, field::kType, field::kLength}) lines.push_back(report_text(slot(f, part)) + " ");
    report_lines(lines);
  }
}

// The ids, the cursor, the count and the last search stay: record
// operations after a close still act on the data subshell opened last.
void QV_CVDF() {
  set_sysmem(mem::kDataFileName, rt::Value(""));
  set_sysmem(mem::kDataFileArea, rt::Value(0));
  set_sysmem(mem::kDataFileFields, rt::Value::array());
}

void QV_SAREA(const rt::Value& n) { set_sysmem(mem::kDataFileArea, n); }
rt::Value QV_GAANUM() { return sysmem(mem::kDataFileArea); }
rt::Value QV_GAVDFNAME() { return sysmem(mem::kDataFileName); }

}  // namespace fw
