#pragma once
// Finding records of the data store by name. Every operation words its own
// rule on purpose, so the rule is a value the caller passes: how the two
// names compare (the record's name on the left, the argument on the right),
// whether both are trimmed first, which servers' records are searched.
// Both sides are always upper-cased; a side that is no text fails in that
// folding with the run-time's argument error.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace fw {

enum class Equality {
  Ordinary,  // the record's name begins with the argument ("" matches all)
  Exact,     // whole names
};
enum class Trimming { Untrimmed, Trimmed };
enum class Scope { OwnServer, EveryServer };

struct NameRule {
  Equality equality;
  Trimming trimming;
};

// One rule per level of a subshell's path.
struct SubshellRule {
  NameRule atom, shell, subshell;
  Scope scope;
};

// A subshell's id triple. A level that was not found holds the empty id,
// which equals only another empty id.
struct SubshellIds {
  rt::Value atom, shell, subshell;
};

// Ids compare by equality: numbers by value, the empty id only with the
// empty id; nothing else matches.
bool same_id(const rt::Value& a, const rt::Value& b);
// Whether an electron record's slots 2 to 4 are that triple.
bool in_subshell(const rt::Value& electron, const SubshellIds& ids);

// Compares stored names with one argument under one rule. The argument is
// folded once, at the first comparison: a lookup over an empty table never
// folds it, so never fails.
class NameMatcher {
 public:
  NameMatcher(const rt::Value& wanted, NameRule rule) : m_wanted(wanted), m_rule(rule) {}
  bool matches(const rt::Value& stored);
  // Whether folding the argument failed (the lookup then finds nothing).
  bool failed() const { return m_failed; }

 private:
  std::optional<std::string> fold(const rt::Value& v) const;

  rt::Value m_wanted;
  NameRule m_rule;
  std::optional<std::string> m_folded;
  bool m_failed = false;
};

// Three linear searches, each from the first record of its table and each
// ending at the first match: the atom by name; the shell by that atom id and
// name; the subshell by those two ids and name.
SubshellIds resolve_subshell(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell,
                             const SubshellRule& rule);

// The id slot of the LAST record of the current server whose name slot
// begins with the argument, both trimmed and upper-cased; 0 when none does
// (vessels and reactions are opened so).
rt::Value last_own_match(std::string_view table, int id_slot, int name_slot, const rt::Value& wanted);

}  // namespace fw
