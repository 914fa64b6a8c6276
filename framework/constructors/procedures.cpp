// The shared constructors under their names.
#include "framework/constructors/constructors.h"
#include "platform/runtime/procedures.h"

namespace fw {

// The flag is set before the registration runs, so a repeated call, even one nested inside it,
// returns at once.
void install_constructors() {
  static bool done = false;
  if (done) return;
  done = true;
  // QV_NEWVAR is adapted from a function taking the whole argument list, because it counts what
  // was passed; the others take one plain value.
  rt::register_procedures({
      // data store
      {"QV_NEWATOM", rt::adapt<QV_NEWATOM>},
      {"QV_NEWSHELL", rt::adapt<QV_NEWSHELL>},
      {"QV_NEWSUBSHELL", rt::adapt<QV_NEWSUBSHELL>},
      {"QV_NEWVAR", rt::adapt<QV_NEWVAR>},
      {"QV_NEWVESSEL", rt::adapt<QV_NEWVESSEL>},
      // code model
      {"QV_NEWCIRCUIT", rt::adapt<QV_NEWCIRCUIT>},
      {"QV_NEWBRANCH", rt::adapt<QV_NEWBRANCH>},
      {"QV_MRESIS", rt::adapt<QV_MRESIS>},
      {"QV_NRESIS", rt::adapt<QV_NRESIS>},
  });
}

}  // namespace fw
