// The selected atom, shell and subshell (QV_SYSMEM slots 1-3, names as
// passed), loading that subshell into named globals and the element domain,
// storing the globals back, and a new electron of the selected subshell.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/element_domain.h"
#include "framework/data/slots.h"
#include "framework/data/subshell_lookup.h"
#include "framework/data/subshells.h"
#include "framework/data/variable_names.h"
#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace fw {

namespace {

// The three lookups differ in how they compare names, on purpose:
//   QV_LOADSUBSHELL          exact equality, both trimmed, both upper-cased
//   QV_UPLOADSUBSHELL        ordinary equality (the stored name begins with
//   QV_CNELE                 the selected one), both upper-cased, untrimmed
// and all three keep to the current server's records.
constexpr NameRule kLoadName{Equality::Exact, Trim::Both};
constexpr NameRule kStoreName{Equality::Ordinary, Trim::No};
constexpr SubshellRule kLoadRule{kLoadName, kLoadName, kLoadName, Servers::Current};
constexpr SubshellRule kStoreRule{kStoreName, kStoreName, kStoreName, Servers::Current};

SubshellIds selected_subshell(const SubshellRule& rule) {
  return resolve_subshell(sysmem(mem::kSelectedAtom), sysmem(mem::kSelectedShell), sysmem(mem::kSelectedSubshell),
                          rule);
}

bool is_variable(const rt::Value& e) { return same_number(slot(e, electron::kType), rt::Value(electron::kVariable)); }

// The electron's value in the named global of its name, made public (for
// the rest of the process) when no variable of that name is visible. A name
// that cannot name a variable fails as the evaluator's assignment to it does.
void publish(const rt::Value& name, const rt::Value& value) {
  if (!name.is_text()) {
    rt::argument_error("&", rt::Args{name});
    return;
  }
  if (!is_variable_name(name.text())) {
    rt::raise(rt::make_error(rt::kErrSyntax, "Syntax error", name.text()));
    return;
  }
  if (rt::var_exists(name.text())) rt::var_set(name.text(), value);
  else rt::public_define(name.text(), value);
}

// The electron's name evaluated as an expression: the named global that the
// load published, as the program has changed it.
// Every electron of the subshell that the current server owns, with its
// 1-based position in QV_VARS, in table order. The table's length is read
// afresh at every step, as the step may run code.
template <typename Each>
void each_own_electron(const SubshellIds& ids, Each each) {
  rt::ArrayRef vars = table_of(global::kElectrons);
  for (size_t p = 1; vars && p <= vars->size(); ++p) {
    prefetch_ahead(*vars, p - 1);
    rt::Value e = (*vars)[p - 1];
    if (electron_in(e, ids) && owned_by_current(e)) each(e, p);
  }
}

rt::Value evaluate_name(const rt::Value& name) {
  if (!name.is_text()) return rt::argument_error("&", rt::Args{name});
  return expr::evaluate(name.text());
}

}  // namespace

void QV_LOADSUBSHELL() {
  // 1. resolve the selection (exact, trimmed)
  SubshellIds ids = selected_subshell(kLoadRule);
  // 2. a new empty domain
  empty_domain();
  // 3. every electron of the subshell joins the domain; a variable is
  //    published (the later of two of one name wins)
  each_own_electron(ids, [](const rt::Value& e, size_t p) {
    if (is_variable(e)) publish(slot(e, electron::kName), slot(e, electron::kValue));
    domain_append(rt::Value(p));
  });
  // 4. the first element is current
  set_cursor(domain_count() > 0 ? 1 : 0);
}

// The cursor keeps its value, so it may point past the end of the emptied
// domain afterwards: the element accessors then fail until it is moved.
void QV_UPLOADSUBSHELL() {
  SubshellIds ids = selected_subshell(kStoreRule);
  empty_domain();
  each_own_electron(ids, [](const rt::Value& e, size_t) {
    if (is_variable(e)) set_slot(e, electron::kValue, evaluate_name(slot(e, electron::kName)));
  });
}

// No mode flag is consulted and nothing is reported. Under a selection that
// does not resolve the electron gets empty ids for the levels not found.
void QV_CNELE(const rt::Value& name, const rt::Value& type) {
  SubshellIds ids = selected_subshell(kStoreRule);
  rt::Value id = next_id(srv::kLastElectronId);
  size_t position = table_append(
      global::kElectrons,
      rt::Value::array({current_server_index(), ids.atom, ids.shell, ids.subshell, id, type, name, rt::Value("NULL")}));
  domain_append(rt::Value(position));
  set_cursor(static_cast<double>(domain_count()));
}

// The selected atom, shell and subshell: QV_SYSMEM slots 1-3, names as passed.
void QV_SELECT(const rt::Value& kind, const rt::Value& name) {
  for (int k : {mem::kSelectedAtom, mem::kSelectedShell, mem::kSelectedSubshell})
    if (same_number(kind, rt::Value(k))) set_sysmem(k, name);
}

rt::Value QV_GAAN() { return sysmem(mem::kSelectedAtom); }
rt::Value QV_GASN() { return sysmem(mem::kSelectedShell); }
rt::Value QV_GASSN() { return sysmem(mem::kSelectedSubshell); }

}  // namespace fw
