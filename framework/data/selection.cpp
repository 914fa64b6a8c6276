// The selected atom, shell and subshell: QV_SYSMEM slots 1-3, names as passed.
#include "framework/data/subshells.h"
#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

void QV_SELECT(const rt::Value& kind, const rt::Value& name) {
  for (int k : {mem::kSelectedAtom, mem::kSelectedShell, mem::kSelectedSubshell})
    if (same_number(kind, rt::Value(k))) set_sysmem(k, name);
}

rt::Value QV_GAAN() { return sysmem(mem::kSelectedAtom); }
rt::Value QV_GASN() { return sysmem(mem::kSelectedShell); }
rt::Value QV_GASSN() { return sysmem(mem::kSelectedSubshell); }

}  // namespace fw
