// A class's members as the store and the code model hold them now: the
// variable electrons of one subshell (its attributes) and the resistances of
// one branch (its methods), and the splitting of texts into parts.
#include "framework/objects/members.h"

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/objects/object_failure.h"
#include "framework/objects/objects.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// Atoms, shells and subshells of an attributes location: the stored name,
// trimmed and upper-cased, begins with the part, trimmed and upper-cased.
bool store_name_matches(const rt::Value& stored, std::string_view part) {
  return folded(stored).starts_with(fold_name(part));
}

// Circuits and branches of a methods location: upper-cased, not trimmed.
bool code_name_matches(const rt::Value& stored, std::string_view part) {
  return stored.is_text() && rt::upper(stored.text()).starts_with(rt::upper(part));
}

// An id a lookup did not find stays empty and equals only another empty id.
bool same_id(const rt::Value& a, const rt::Value& b) {
  if (a.is_empty() || b.is_empty()) return a.is_empty() && b.is_empty();
  return same_number(a, b);
}

// The first record of the current server that the test accepts; the empty
// value when none does.
template <typename Test>
rt::Value first_owned(std::string_view table, Test test) {
  return first_where(table, [&](const rt::Value& record) { return owned_by_current(record) && test(record); });
}

// The id slot of a record found, or the empty value.
rt::Value id_of(const rt::Value& record, int id_slot) {
  return record.is_empty() ? rt::Value() : slot(record, id_slot);
}

}  // namespace

std::vector<std::string> split_parts(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != separator) continue;
    parts.emplace_back(text.substr(from, i - from));
    from = i + 1;
  }
  parts.emplace_back(text.substr(from));
  return parts;
}

std::vector<std::string> attribute_names(const rt::Value& location) {
  std::vector<std::string> parts = split_parts(location.text(), ':');
  // A location that cannot name a subshell is no class's attribute set.
  if (parts.size() < 3) fail_location(location);

  // Atom, then shell under it, then subshell under both; a level that finds
  // nothing leaves its id and every id below it empty.
  rt::Value atom_id = id_of(first_owned(global::kAtoms, [&](const rt::Value& a) {
    return store_name_matches(slot(a, atom::kName), parts[0]);
  }), atom::kId);
  rt::Value shell_id, subshell_id;
  if (!atom_id.is_empty()) {
    shell_id = id_of(first_owned(global::kShells, [&](const rt::Value& s) {
      return same_id(slot(s, shell::kAtomId), atom_id) && store_name_matches(slot(s, shell::kName), parts[1]);
    }), shell::kId);
  }
  if (!shell_id.is_empty()) {
    subshell_id = id_of(first_owned(global::kSubshells, [&](const rt::Value& s) {
      return same_id(slot(s, subshell::kAtomId), atom_id) && same_id(slot(s, subshell::kShellId), shell_id) &&
             store_name_matches(slot(s, subshell::kName), parts[2]);
    }), subshell::kId);
  }

  std::vector<std::string> names;
  rt::ArrayRef electrons = table_of(global::kElectrons);
  if (!electrons) return names;
  for (const rt::Value& e : *electrons) {
    if (!owned_by_current(e)) continue;
    if (!same_id(slot(e, electron::kAtomId), atom_id) || !same_id(slot(e, electron::kShellId), shell_id) ||
        !same_id(slot(e, electron::kSubshellId), subshell_id))
      continue;
    rt::Value type = slot(e, electron::kType);
    if (type.is_number() && type.number() == electron::kVariable) names.push_back(slot(e, electron::kName).text());
  }
  return names;
}

std::vector<std::string> method_names(const rt::Value& location) {
  std::vector<std::string> parts = split_parts(location.text(), '\\');
  // A location that cannot name a branch is no class's method set.
  if (parts.size() < 2) fail_location(location);

  std::vector<std::string> names;
  rt::Value circuit_id = id_of(first_owned(global::kCircuits, [&](const rt::Value& c) {
    return code_name_matches(slot(c, circuit::kName), parts[0]);
  }), circuit::kId);
  if (circuit_id.is_empty()) return names;
  rt::Value branch_id = id_of(first_owned(global::kBranches, [&](const rt::Value& b) {
    return same_number(slot(b, branch::kCircuitId), circuit_id) && code_name_matches(slot(b, branch::kName), parts[1]);
  }), branch::kId);
  if (branch_id.is_empty()) return names;

  rt::ArrayRef resistances = table_of(global::kResistances);
  if (!resistances) return names;
  for (const rt::Value& r : *resistances) {
    if (owned_by_current(r) && same_number(slot(r, resistance::kCircuitId), circuit_id) &&
        same_number(slot(r, resistance::kBranchId), branch_id))
      names.push_back(slot(r, resistance::kName).text());
  }
  return names;
}

namespace {
rt::Value text_list(const std::vector<std::string>& texts) {
  rt::ValueList items;
  for (const std::string& s : texts) items.emplace_back(s);
  return rt::Value::array(std::move(items));
}
}  // namespace

rt::Value QV_HOOP1(const rt::Value& text, const rt::Value& separator) {
  // "." when none is passed. A separator of another length than one
  // character equals no character of the text: the text stays whole.
  if (separator.is_empty()) return text_list(split_parts(text.text(), '.'));
  if (separator.is_text() && separator.text().size() == 1) return text_list(split_parts(text.text(), separator.text()[0]));
  return text_list({text.text()});
}

rt::Value QV_HOOP2(const rt::Value& attributes_location) { return text_list(attribute_names(attributes_location)); }

rt::Value QV_HOOP3(const rt::Value& methods_location) { return text_list(method_names(methods_location)); }

}  // namespace fw
