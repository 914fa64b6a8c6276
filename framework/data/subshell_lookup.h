#pragma once
// Resolving a subshell from names: three linear searches, the atom, then a
// shell of that atom id, then a subshell of that atom id and shell id, each
// ending at its first match in table order. A level that finds nothing
// leaves its id empty; since stored records carry numeric ids, nothing
// resolves below it. Ids compare by equality, where the empty id equals only
// another empty id.
//
// How a stored name matches the wanted one differs from operation to
// operation on purpose; each caller states its rule. Both sides are always
// upper-cased first (a value that is no text fails with the run-time's
// argument error, as upper-casing it does); then, when the rule says so,
// both are trimmed; then the stored name stands on the left of the ordinary
// equality (it begins with the wanted name) or of the exact one. A rule may
// instead let a name that is no text match nothing, without an error.
#include "platform/runtime/value.h"

namespace fw {

enum class Equality { Ordinary, Exact };
enum class Trim { No, Both };

enum class NotText { Fails, MatchesNothing };

struct NameRule {
  Equality equality;
  Trim trim;
  NotText not_text = NotText::Fails;
};

// Whose records a search looks at.
enum class Servers { Current, Every };

struct SubshellRule {
  NameRule atom;
  NameRule shell;
  NameRule subshell;
  Servers servers;
};

struct SubshellIds {
  rt::Value atom;  // empty when not found
  rt::Value shell;
  rt::Value subshell;
};

// Whether a stored name matches the wanted one under the rule.
bool name_matches(const rt::Value& stored, const rt::Value& wanted, NameRule rule);

SubshellIds resolve_subshell(const rt::Value& atom_name, const rt::Value& shell_name, const rt::Value& subshell_name,
                             const SubshellRule& rule);

// Whether an electron's atom, shell and subshell ids equal the triple.
bool electron_in(const rt::Value& electron, const SubshellIds& ids);

// A scan of QV_VARS calls this for each position i (0-based) before it
// tests the electron there: it asks the memory for the records a few places
// ahead, which a large store no longer holds in the processor's caches. It
// reads nothing the scan does not read and changes nothing.
void prefetch_ahead(const rt::ValueList& vars, size_t i);

}  // namespace fw
