// QV_NEWVESSEL, one of the shared constructors: the mode flags decide what
// one call defines. Its modes, in the order they are tested:
//
//   QV_FLAG   QV_FLAG2   defines
//   < 4       1          a vessel of the current server
//   < 4       2          a vessel item (type 1) of the current reaction
//   any other            nothing
//
// QV_FLAG3 is not consulted.
#include "framework/data/vessels.h"
#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

void QV_NEWVESSEL(const rt::Value& name) {
  if (flag_number(global::kFlag) >= 4) return;
  double flag2 = flag_number(global::kFlag2);
  if (flag2 == 1) define_vessel(name);
  else if (flag2 == 2) QV_NEWRITEM(name, rt::Value(reaction_item::kVessel));
}

}  // namespace fw
