#include "framework/data/subshell_lookup.h"

#include "framework/slots.h"
#include "framework/state.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// Upper-cased; a value that is no text fails as upper-casing it does, and the
// handler's answer stands in its place.
rt::Value upper_cased(const rt::Value& v) {
  if (v.is_text()) return rt::Value(rt::upper(v.text()));
  return rt::argument_error("UPPER", rt::Args{v});
}

bool ids_equal(const rt::Value& stored, const rt::Value& wanted) { return rt::equal(stored, wanted); }

bool in_scope(const rt::Value& record, Servers servers) {
  return servers == Servers::Every || owned_by_current(record);
}

// The id slot of the first record in scope whose parent ids equal the wanted
// ones and whose name matches; the empty value when none does.
template <typename Parents>
rt::Value first_match(std::string_view table, int name_slot, int id_slot, const rt::Value& name, NameRule rule,
                      Servers servers, Parents parents_equal) {
  rt::ArrayRef t = table_of(table);
  if (!t) return rt::Value();
  for (size_t i = 0; i < t->size(); ++i) {
    const rt::Value& r = (*t)[i];
    if (in_scope(r, servers) && parents_equal(r) && name_matches(slot(r, name_slot), name, rule))
      return slot(r, id_slot);
  }
  return rt::Value();
}

}  // namespace

bool name_matches(const rt::Value& stored, const rt::Value& wanted, NameRule rule) {
  rt::Value left = upper_cased(stored);
  rt::Value right = upper_cased(wanted);
  if (!left.is_text() || !right.is_text()) return false;
  if (rule.trim == Trim::Both) {
    left = rt::Value(rt::trim(left.text()));
    right = rt::Value(rt::trim(right.text()));
  }
  return rule.equality == Equality::Exact ? rt::exact_equal(left, right) : rt::equal(left, right);
}

SubshellIds resolve_subshell(const rt::Value& atom_name, const rt::Value& shell_name, const rt::Value& subshell_name,
                             const SubshellRule& rule) {
  SubshellIds ids;
  ids.atom = first_match(global::kAtoms, atom::kName, atom::kId, atom_name, rule.atom, rule.servers,
                         [](const rt::Value&) { return true; });
  ids.shell = first_match(global::kShells, shell::kName, shell::kId, shell_name, rule.shell, rule.servers,
                          [&](const rt::Value& r) { return ids_equal(slot(r, shell::kAtomId), ids.atom); });
  ids.subshell = first_match(global::kSubshells, subshell::kName, subshell::kId, subshell_name, rule.subshell,
                             rule.servers, [&](const rt::Value& r) {
                               return ids_equal(slot(r, subshell::kAtomId), ids.atom) &&
                                      ids_equal(slot(r, subshell::kShellId), ids.shell);
                             });
  return ids;
}

bool electron_in(const rt::Value& e, const SubshellIds& ids) {
  return ids_equal(slot(e, electron::kAtomId), ids.atom) && ids_equal(slot(e, electron::kShellId), ids.shell) &&
         ids_equal(slot(e, electron::kSubshellId), ids.subshell);
}

}  // namespace fw
