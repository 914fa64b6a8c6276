// The data store's procedures under their names.
#include "framework/data/data_files.h"
#include "framework/data/install.h"
#include "framework/data/marks.h"
#include "framework/data/records.h"
#include "framework/data/subshells.h"
#include "framework/data/vessels.h"
#include "platform/runtime/procedures.h"

namespace fw {

// Gives the run-time one table that pairs a name with an adapter for the C++ function behind it.
// The first call does the work and later ones return at once, so several start-up paths may call
// it. Calls between the functions themselves bypass the table: QV_PUSH reaches QV_CNELE and
// QV_SEVALUE as plain C++, whatever is registered under those names. A helper such as
// define_vessel needs no entry, as QV_NEWVESSEL calls it directly.
void install_data() {
  // Keeps its value between calls and starts false before any code runs, so the first call finds
  // it unset however early it comes.
  static bool done = false;
  if (done) return;
  // Set before the registration, so a call that came back here while the table was being handed
  // over would return instead of registering twice.
  done = true;
  // The function is a template argument, so each adapter is built for one signature at compile
  // time: QV_ACOPYTA takes six values and QV_POP none, QV_GAAN returns a value and QV_SELECT
  // nothing. A function without a declaration in the included headers fails to compile. The string
  // is separate text that the compiler doesn't compare with the function, so a misspelt name or a
  // swapped pair still builds; change both halves of an entry together.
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
      // vessels and reactions
      {"QV_NEWREACTION", rt::adapt<QV_NEWREACTION>},
      {"QV_OVESSEL", rt::adapt<QV_OVESSEL>},
      {"QV_CVESSEL", rt::adapt<QV_CVESSEL>},
      {"QV_GTFAA", rt::adapt<QV_GTFAA>},
      {"QV_GTLAA", rt::adapt<QV_GTLAA>},
      {"QV_GTNAA", rt::adapt<QV_GTNAA>},
      {"QV_GTPAA", rt::adapt<QV_GTPAA>},
      {"QV_ANAME", rt::adapt<QV_ANAME>},
      {"QV_AACOUNT", rt::adapt<QV_AACOUNT>},
      {"QV_SAA", rt::adapt<QV_SAA>},
      {"QV_AR", rt::adapt<QV_AR>},
      {"QV_UNAR", rt::adapt<QV_UNAR>},
      {"QV_GRVC", rt::adapt<QV_GRVC>},
      {"QV_GRVN", rt::adapt<QV_GRVN>},
      {"QV_RGTFV", rt::adapt<QV_RGTFV>},
      {"QV_RGTLV", rt::adapt<QV_RGTLV>},
      {"QV_RGTNV", rt::adapt<QV_RGTNV>},
      {"QV_RGTPV", rt::adapt<QV_RGTPV>},
      {"QV_GRAC", rt::adapt<QV_GRAC>},
      {"QV_GRAN", rt::adapt<QV_GRAN>},
      {"QV_RGTFA", rt::adapt<QV_RGTFA>},
      {"QV_RGTLA", rt::adapt<QV_RGTLA>},
      {"QV_RGTNA", rt::adapt<QV_RGTNA>},
      {"QV_RGTPA", rt::adapt<QV_RGTPA>},
      {"QV_GRSC", rt::adapt<QV_GRSC>},
      {"QV_GRSN", rt::adapt<QV_GRSN>},
      {"QV_RGTFS", rt::adapt<QV_RGTFS>},
      {"QV_RGTLS", rt::adapt<QV_RGTLS>},
      {"QV_RGTNS", rt::adapt<QV_RGTNS>},
      {"QV_RGTPS", rt::adapt<QV_RGTPS>},
      {"QV_GRSSC", rt::adapt<QV_GRSSC>},
      {"QV_GRSSN", rt::adapt<QV_GRSSN>},
      {"QV_RGTFSS", rt::adapt<QV_RGTFSS>},
      {"QV_RGTLSS", rt::adapt<QV_RGTLSS>},
      {"QV_RGTNSS", rt::adapt<QV_RGTNSS>},
      {"QV_RGTPSS", rt::adapt<QV_RGTPSS>},
      // marks, copy and move
      {"QV_ADDMARK", rt::adapt<QV_ADDMARK>},
      {"QV_COPYTA", rt::adapt<QV_COPYTA>},
      {"QV_ACOPYTA", rt::adapt<QV_ACOPYTA>},
      {"QV_MOVETA", rt::adapt<QV_MOVETA>},
      {"QV_AMOVETA", rt::adapt<QV_AMOVETA>},
      // virtual data files
      {"QV_NVDF", rt::adapt<QV_NVDF>},
      {"QV_OVDF", rt::adapt<QV_OVDF>},
      {"QV_CVDF", rt::adapt<QV_CVDF>},
      {"QV_SAREA", rt::adapt<QV_SAREA>},
      {"QV_GAANUM", rt::adapt<QV_GAANUM>},
      {"QV_GAVDFNAME", rt::adapt<QV_GAVDFNAME>},
      {"QV_ADDNR", rt::adapt<QV_ADDNR>},
      {"QV_DELTR", rt::adapt<QV_DELTR>},
      {"QV_GOTOFR", rt::adapt<QV_GOTOFR>},
      {"QV_GOTOLR", rt::adapt<QV_GOTOLR>},
      {"QV_GOTONR", rt::adapt<QV_GOTONR>},
      {"QV_GOTOPR", rt::adapt<QV_GOTOPR>},
      {"QV_GRN", rt::adapt<QV_GRN>},
      {"QV_GRC", rt::adapt<QV_GRC>},
      {"QV_LR", rt::adapt<QV_LR>},
      {"QV_UR", rt::adapt<QV_UR>},
      {"QV_SEARABOUT", rt::adapt<QV_SEARABOUT>},
      {"QV_SEAROTHER", rt::adapt<QV_SEAROTHER>},
      {"QV_TAR", rt::adapt<QV_TAR>},
  });
}

}  // namespace fw
