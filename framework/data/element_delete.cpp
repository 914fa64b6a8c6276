// Deleting elements: the current one (QV_DAE) or every one of the domain
// (QV_DAAE). Deleting an electron moves every later electron one position
// towards the front.
#include <algorithm>
#include <vector>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/element_domain.h"
#include "framework/data/subshells.h"
#include "framework/data/work_values.h"

namespace fw {

void QV_DAE() {
  // 1. no current element: nothing
  if (cursor() == 0) return;
  // 2. the entry at the cursor (a cursor past the emptied domain fails here)
  double c = cursor();
  bool ok = false;
  rt::Value entry = domain_entry(c, ok);
  if (!ok) return;
  rt::ArrayRef domain = domain_list();
  // 3. the entry leaves the domain
  domain->erase(domain->begin() + static_cast<std::ptrdiff_t>(c) - 1);
  // 4. the electron it names leaves QV_VARS; a position that names none
  //    removes none
  size_t p = position_of(entry);
  rt::ArrayRef vars = table_of(global::kElectrons);
  bool removed = vars && p >= 1 && p <= vars->size();
  if (removed) vars->erase(vars->begin() + static_cast<std::ptrdiff_t>(p) - 1);
  // 5. the element before becomes current
  set_cursor(c - 1);
  // 6. the remaining entries behind the removed electron move one place
  //    forward with it, so the domain keeps naming the same electrons. The
  //    count and the scan position are work values in MYMAX and T. When no
  //    electron was removed, nothing moved and no entry changes.
  WorkValues work("QV_DAE");
  size_t count = domain->size();
  work.set("MYMAX", rt::Value(count));
  if (removed)
    for (rt::Value& e : *domain)
      if (e.is_number() && e.number() > static_cast<double>(p)) e = rt::Value(e.number() - 1);
  // the scan ends one place past the last entry
  work.set("T", rt::Value(count + 1));
}

void QV_DAAE() {
  // 1. an empty domain: nothing, the cursor stays
  rt::ArrayRef domain = domain_list();
  if (!domain || domain->empty()) return;
  // 2. exactly the listed electrons go, each once, every entry naming the
  //    electron it named before any was removed
  rt::ArrayRef vars = table_of(global::kElectrons);
  if (vars) {
    std::vector<bool> listed(vars->size(), false);
    for (const rt::Value& e : *domain) {
      size_t p = position_of(e);
      if (p >= 1 && p <= vars->size()) listed[p - 1] = true;
    }
    size_t kept = 0;
    for (size_t i = 0; i < vars->size(); ++i)
      if (!listed[i]) (*vars)[kept++] = std::move((*vars)[i]);
    vars->resize(kept);
  }
  // 3. an empty domain, no current element
  empty_domain();
  set_cursor(0);
}

// The domain becomes the caller's very list: QV_CNELE, QV_PUSH and QV_DAE
// change it too.
void QV_SETDOMAIN(const rt::Value& list) {
  set_sysmem(mem::kElementDomain, list);
  set_cursor(0);
}

void QV_CLOSEDOMAIN(const rt::Value&) {
  empty_domain();
  set_cursor(0);
}

}  // namespace fw
