/*
 * Turns names into ids by scanning the store's tables from the front. NameMatcher folds both sides
 * under the caller's rule, first_match joins it with the parent ids and the scope, and
 * resolve_subshell chains three such scans, each found id narrowing the next. last_own_match scans
 * on after a match, so a later record replaces an earlier one.
 */
#include "framework/data/lookup.h"

#include "framework/slots.h"
#include "framework/state.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace fw {

bool same_id(const rt::Value& a, const rt::Value& b) {
  if (a.is_empty() || b.is_empty()) return a.is_empty() && b.is_empty();
  return a.is_number() && b.is_number() && a.number() == b.number();
}

bool in_subshell(const rt::Value& electron, const SubshellIds& ids) {
  if (!electron.is_array()) return false;
  const rt::ValueList& s = electron.items();
  // Slots count from 1; a record too short to hold the subshell id is turned away before the
  // indexing below.
  if (s.size() < static_cast<size_t>(electron::kSubshellId)) return false;
  return same_id(s[electron::kAtomId - 1], ids.atom) && same_id(s[electron::kShellId - 1], ids.shell) &&
         same_id(s[electron::kSubshellId - 1], ids.subshell);
}

std::optional<std::string> NameMatcher::fold(const rt::Value& v) const {
  if (!v.is_text()) {
    rt::argument_error("UPPER", rt::Args{v});
    return std::nullopt;
  }
  return rt::upper(m_rule.trimming == Trimming::Trimmed ? rt::trim(v.text()) : v.text());
}

bool NameMatcher::matches(const rt::Value& stored) {
  if (m_failed) return false;
  if (!m_folded) {
    m_folded = fold(m_wanted);
    if (!m_folded) {
      // Remembered so that the argument error is raised once and not again for each further
      // record; the scanning loops stop on it.
      m_failed = true;
      return false;
    }
  }
  std::optional<std::string> name = fold(stored);
  // A stored name that is no text raises its error but leaves m_failed unset, so the scan goes on
  // to the next record.
  if (!name) return false;
  if (m_rule.equality == Equality::Exact) return *name == *m_folded;
  // A wanted "Ma" finds a stored "Main", but a wanted "Main" does not find "Ma".
  return name->starts_with(*m_folded);
}

namespace {

bool in_scope(const rt::Value& record, Scope scope) {
  return scope == Scope::EveryServer || owned_by_current(record);
}

// The id slot of the first record in scope whose parent ids equal `parents`
// (slots 2, 3 ...) and whose name matches; the empty id when none does.
rt::Value first_match(std::string_view table, std::initializer_list<rt::Value> parents, int id_slot, int name_slot,
                      NameMatcher& matcher, Scope scope) {
  rt::ArrayRef records = table_of(table);
  if (!records) return rt::Value();
  for (const rt::Value& r : *records) {
    if (!in_scope(r, scope)) continue;
    int parent_slot = 2;
    bool parents_match = true;
    for (const rt::Value& p : parents) parents_match = parents_match && same_id(slot(r, parent_slot++), p);
    // The ids are compared first, so a name is folded only where the
    // parents agree: below a level not found no name is compared at all.
    if (!parents_match) continue;
    if (matcher.matches(slot(r, name_slot))) return slot(r, id_slot);
    if (matcher.failed()) break;
  }
  return rt::Value();
}

}  // namespace

SubshellIds resolve_subshell(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell,
                             const SubshellRule& rule) {
  SubshellIds ids;
  NameMatcher atom_name(atom, rule.atom);
  // The order matters, as each scan needs the ids found above it. A missing atom does not end the
  // lookup: the next scan then accepts only shells whose atom id is empty too.
  ids.atom = first_match(global::kAtoms, {}, atom::kId, atom::kName, atom_name, rule.scope);
  NameMatcher shell_name(shell, rule.shell);
  ids.shell = first_match(global::kShells, {ids.atom}, shell::kId, shell::kName, shell_name, rule.scope);
  NameMatcher subshell_name(subshell, rule.subshell);
  ids.subshell = first_match(global::kSubshells, {ids.atom, ids.shell}, subshell::kId, subshell::kName,
                             subshell_name, rule.scope);
  return ids;
}

rt::Value last_own_match(std::string_view table, int id_slot, int name_slot, const rt::Value& wanted) {
  rt::Value id(0);
  rt::ArrayRef records = table_of(table);
  if (!records) return id;
  NameMatcher matcher(wanted, {Equality::Ordinary, Trimming::Trimmed});
  for (const rt::Value& r : *records) {
    if (!owned_by_current(r)) continue;
    if (matcher.matches(slot(r, name_slot))) id = slot(r, id_slot);
    // The argument is folded at the first comparison, so its failure comes before any match and
    // the result is still 0.
    if (matcher.failed()) break;
  }
  return id;
}

}  // namespace fw
