#include "native/install.h"

#include "native/call_bridge.h"
#include "native/params.h"
#include "native/win32_wrappers.h"

namespace native {

namespace {
rt::Value CALLDLL32_proc(rt::Args& a) { return CALLDLL32(a); }
rt::Value DYNACALL_proc(rt::Args& a) { return DYNACALL(a); }
rt::Value STRPTR_proc(rt::Args& a) { return STRPTR(a); }
rt::Value GETWINDOWLONG_proc(rt::Args& a) {
  Params p(a);
  return GETWINDOWLONG(p);
}
}  // namespace

void install() {
  rt::register_procedures({
      {"CALLDLL32", CALLDLL32_proc},
      {"DYNACALL", DYNACALL_proc},
      {"STRPTR", STRPTR_proc},
      {"GETWINDOWLONG", GETWINDOWLONG_proc},
  });
}

}  // namespace native
