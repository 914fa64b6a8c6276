// The data store's procedures under their names.
#include "framework/data/install.h"
#include "framework/data/records.h"
#include "framework/data/subshells.h"
#include "platform/runtime/procedures.h"

namespace fw {

void install_data() {
  static bool done = false;
  if (done) return;
  done = true;
  rt::register_procedures({
      // reaction items
      {"QV_NEWRITEM", rt::adapt<QV_NEWRITEM>},
      // selection, load and store
      {"QV_SELECT", rt::adapt<QV_SELECT>},
      {"QV_GAAN", rt::adapt<QV_GAAN>},
      {"QV_GASN", rt::adapt<QV_GASN>},
      {"QV_GASSN", rt::adapt<QV_GASSN>},
      {"QV_LOADSUBSHELL", rt::adapt<QV_LOADSUBSHELL>},
      {"QV_UPLOADSUBSHELL", rt::adapt<QV_UPLOADSUBSHELL>},
      {"QV_CNELE", rt::adapt<QV_CNELE>},
      // element cursor
      {"QV_EID", rt::adapt<QV_EID>},
      {"QV_ENUM", rt::adapt<QV_ENUM>},
      {"QV_ENAME", rt::adapt<QV_ENAME>},
      {"QV_EVALUE", rt::adapt<QV_EVALUE>},
      {"QV_SEVALUE", rt::adapt<QV_SEVALUE>},
      {"QV_AEC", rt::adapt<QV_AEC>},
      {"QV_GTFE", rt::adapt<QV_GTFE>},
      {"QV_GTLE", rt::adapt<QV_GTLE>},
      {"QV_GTNE", rt::adapt<QV_GTNE>},
      {"QV_GTPE", rt::adapt<QV_GTPE>},
      // deleting elements, the domain
      {"QV_DAE", rt::adapt<QV_DAE>},
      {"QV_DAAE", rt::adapt<QV_DAAE>},
      {"QV_SETDOMAIN", rt::adapt<QV_SETDOMAIN>},
      {"QV_CLOSEDOMAIN", rt::adapt<QV_CLOSEDOMAIN>},
      // element lists
      {"QV_OEL", rt::adapt<QV_OEL>},
      {"QV_CEL", rt::adapt<QV_CEL>},
      {"QV_AETL", rt::adapt<QV_AETL>},
      {"QV_DEFL", rt::adapt<QV_DEFL>},
      // stack and queue
      {"QV_PUSH", rt::adapt<QV_PUSH>},
      {"QV_POP", rt::adapt<QV_POP>},
      {"QV_FRONT", rt::adapt<QV_FRONT>},
  });
}

}  // namespace fw
