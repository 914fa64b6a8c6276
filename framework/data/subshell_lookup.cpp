#include "framework/data/subshell_lookup.h"

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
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
  // the parents' ids first: the cheapest test, and the one most records fail
  rt::Value found = first_where(table, [&](const rt::Value& r) {
    return parents_equal(r) && in_scope(r, servers) && name_matches(slot(r, name_slot), name, rule);
  });
  return found.is_array() ? slot(found, id_slot) : rt::Value();
}

}  // namespace

bool name_matches(const rt::Value& stored, const rt::Value& wanted, NameRule rule) {
  if (rule.not_text == NotText::MatchesNothing && (!stored.is_text() || !wanted.is_text())) return false;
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

// Every scan of QV_VARS asks this of each electron: numbers and empty ids,
// all that the store holds there, are compared in place; anything else as
// the equality compares it.
bool electron_in(const rt::Value& e, const SubshellIds& ids) {
  if (!e.is_array() || e.items().size() < static_cast<size_t>(electron::kSubshellId))
    return ids_equal(slot(e, electron::kAtomId), ids.atom) && ids_equal(slot(e, electron::kShellId), ids.shell) &&
           ids_equal(slot(e, electron::kSubshellId), ids.subshell);
  const rt::ValueList& s = e.items();
  auto same = [](const rt::Value& stored, const rt::Value& wanted) {
    if (stored.is_number() && wanted.is_number()) return stored.number() == wanted.number();
    if (stored.is_empty() || wanted.is_empty()) return stored.is_empty() && wanted.is_empty();
    return ids_equal(stored, wanted);
  };
  return same(s[electron::kAtomId - 1], ids.atom) && same(s[electron::kShellId - 1], ids.shell) &&
         same(s[electron::kSubshellId - 1], ids.subshell);
}

void prefetch_ahead(const rt::ValueList& vars, size_t i) {
  // Two steps, as the scan itself goes: a record's list object first, its
  // slots once that has arrived.
  constexpr size_t kListAhead = 16, kSlotsAhead = 8;
  if (i + kListAhead < vars.size()) {
    const rt::Value& r = vars[i + kListAhead];
    if (r.is_array() && r.array_ref()) __builtin_prefetch(r.array_ref().get());
  }
  if (i + kSlotsAhead < vars.size()) {
    const rt::Value& r = vars[i + kSlotsAhead];
    if (r.is_array() && r.array_ref() && r.items().size() >= static_cast<size_t>(electron::kSubshellId)) {
      const rt::Value* slots = r.items().data();
      __builtin_prefetch(slots + electron::kAtomId - 1);
      __builtin_prefetch(slots + electron::kSubshellId - 1);
    }
  }
}

}  // namespace fw
