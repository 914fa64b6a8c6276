// The object layer's procedures under their names.
#include "framework/objects/objects.h"
#include "platform/runtime/procedures.h"

namespace fw {

// Each name is a plain string that the compiler does not compare with the function beside it, so a
// rename has to change both. Unlike install, this keeps no done flag: every call registers the
// whole list again.
void install_objects() {
  rt::register_procedures({
      {"QV_NCLASS", rt::adapt<QV_NCLASS>},
      {"QV_NOBJECT", rt::adapt<QV_NOBJECT>},
      {"QV_OOP1", rt::adapt<QV_OOP1>},
      {"QV_OOP2", rt::adapt<QV_OOP2>},
      {"QV_WITHOBJ", rt::adapt<QV_WITHOBJ>},
      {"QV_EWITHOBJECT", rt::adapt<QV_EWITHOBJECT>},
      {"QV_DELCLASS", rt::adapt<QV_DELCLASS>},
      {"QV_DELOBJECT", rt::adapt<QV_DELOBJECT>},
      {"QV_CASMETHOD", rt::adapt<QV_CASMETHOD>},
      {"QV_HOOP1", rt::adapt<QV_HOOP1>},
      {"QV_HOOP2", rt::adapt<QV_HOOP2>},
      {"QV_HOOP3", rt::adapt<QV_HOOP3>},
  });
}

}  // namespace fw
