#include "native/install.h"

#include "native/call_bridge.h"
#include "native/params.h"
#include "native/win32_wrappers.h"

namespace native {

namespace by_name {

// GETWINDOWLONG(window, index) as the window kit calls it: the wrapper with
// both parameters by value.
rt::Value GETWINDOWLONG(const rt::Value& window, const rt::Value& index) {
  Params p;
  p.value(window).value(index);
  return native::GETWINDOWLONG(p);
}

}  // namespace by_name

void install() {
  rt::register_procedures({
      {"CALLDLL32", rt::adapt<CALLDLL32>},
      {"DYNACALL", rt::adapt<DYNACALL>},
      {"STRPTR", rt::adapt<STRPTR>},
      {"GETWINDOWLONG", rt::adapt<by_name::GETWINDOWLONG>},
  });
}

}  // namespace native
