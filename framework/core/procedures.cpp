// The circuit runtime's procedures under their names, so that code texts
// and expressions call them.
#include "framework/core/framework.h"
#include "platform/runtime/procedures.h"

namespace fw {

void install() {
  static bool done = false;
  if (done) return;
  done = true;
  rt::register_procedures({
      // state, servers and code model
      {"QV_ON", rt::adapt<QV_ON>},
      {"QV_NEWSERVER", rt::adapt<QV_NEWSERVER>},
      {"QV_SERNAME", rt::adapt<QV_SERNAME>},
      {"QV_SEREIGEN", rt::adapt<QV_SEREIGEN>},
      {"QV_SMSR", rt::adapt<QV_SMSR>},
      {"QV_AC", rt::adapt<QV_AC>},
      {"QV_SC", rt::adapt<QV_SC>},
      {"QV_SSC", rt::adapt<QV_SSC>},
      {"QV_EC", rt::adapt<QV_EC>},
      {"QV_VC", rt::adapt<QV_VC>},
      {"QV_RC", rt::adapt<QV_RC>},
      {"QV_CC", rt::adapt<QV_CC>},
      {"QV_BC", rt::adapt<QV_BC>},
      {"QV_RESC", rt::adapt<QV_RESC>},
      {"QV_VETOSC", rt::adapt<QV_VETOSC>},
      {"QV_CHC", rt::adapt<QV_CHC>},
      {"QV_CONC", rt::adapt<QV_CONC>},
      {"QV_MSWITCH", rt::adapt<QV_MSWITCH>},
      {"QV_BPATO", rt::adapt<QV_BPATO>},
      {"QV_BSWITCH", rt::adapt<QV_BSWITCH>},
      // code registry, calls by address, idle list
      {"QV_NEWR", rt::adapt<QV_NEWR>},
      {"QV_GRFUNC", rt::adapt<QV_GRFUNC>},
      {"QV_CALLR", rt::adapt<QV_CALLR>},
      {"QV_ADDRES", rt::adapt<QV_ADDRES>},
      {"QV_DOEVENTS", rt::adapt<QV_DOEVENTS>},
      {"QV_SLEEPT", rt::adapt<QV_SLEEPT>},
      // selection and switches
      {"QV_WCIRCUIT", rt::adapt<QV_WCIRCUIT>},
      {"QV_SMRES", rt::adapt<QV_SMRES>},
      {"QV_SMSON", rt::adapt<QV_SMSON>},
      {"QV_SMSOFF", rt::adapt<QV_SMSOFF>},
      {"QV_EWCIRCUIT", rt::adapt<QV_EWCIRCUIT>},
      {"QV_WBRANCH", rt::adapt<QV_WBRANCH>},
      {"QV_SSON", rt::adapt<QV_SSON>},
      {"QV_SSOFF", rt::adapt<QV_SSOFF>},
      {"QV_SPARALLEL", rt::adapt<QV_SPARALLEL>},
      {"QV_GBSS", rt::adapt<QV_GBSS>},
      {"QV_GPARALLEL", rt::adapt<QV_GPARALLEL>},
      {"QV_EWBRANCH", rt::adapt<QV_EWBRANCH>},
      {"QV_GACIRCUIT", rt::adapt<QV_GACIRCUIT>},
      {"QV_GABRANCH", rt::adapt<QV_GABRANCH>},
      {"QV_GARES", rt::adapt<QV_GARES>},
      // firing loop
      {"QV_FIREON", rt::adapt<QV_FIREON>},
      {"QV_SHUTDOWN", rt::adapt<QV_SHUTDOWN>},
      {"QV_RESTART", rt::adapt<QV_RESTART>},
      {"QV_SDDOWN", rt::adapt<QV_SDDOWN>},
      {"QV_SDUP", rt::adapt<QV_SDUP>},
      {"QV_SDDU", rt::adapt<QV_SDDU>},
      {"QV_SDUD", rt::adapt<QV_SDUD>},
      {"QV_MEFIREON", rt::adapt<QV_MEFIREON>},
      {"QV_REPSTART", rt::adapt<QV_REPSTART>},
      {"QV_REPEND", rt::adapt<QV_REPEND>},
      {"QV_SIC", rt::adapt<QV_SIC>},
      // server types, networks, system events
      {"QV_SERTYPE", rt::adapt<QV_SERTYPE>},
      {"QV_SYSWORK", rt::adapt<QV_SYSWORK>},
      {"QV_SNEWNET", rt::adapt<QV_SNEWNET>},
      {"QV_SASER", rt::adapt<QV_SASER>},
      {"QV_GETNETNAME", rt::adapt<QV_GETNETNAME>},
      {"QV_GETNETTYPE", rt::adapt<QV_GETNETTYPE>},
      {"QV_SRDATA", rt::adapt<QV_SRDATA>},
      {"QV_SRCODE", rt::adapt<QV_SRCODE>},
      {"QV_SRVETO", rt::adapt<QV_SRVETO>},
      {"QV_SYSADD", rt::adapt<QV_SYSADD>},
      {"QV_SYSDEL", rt::adapt<QV_SYSDEL>},
      {"QV_SYSRUN", rt::adapt<QV_SYSRUN>},
      {"QV_SYSON", rt::adapt<QV_SYSON>},
      {"QV_SYSOFF", rt::adapt<QV_SYSOFF>},
      {"QV_SYSSTATUS", rt::adapt<QV_SYSSTATUS>},
      {"QV_SFON", rt::adapt<QV_SFON>},
      {"QV_SFOFF", rt::adapt<QV_SFOFF>},
      {"QV_SETDS", rt::adapt<QV_SETDS>},
      {"QV_SETCS", rt::adapt<QV_SETCS>},
      {"QV_SETVS", rt::adapt<QV_SETVS>},
      {"QV_SETSS", rt::adapt<QV_SETSS>},
      // step map
      {"QV_ESARES", rt::adapt<QV_ESARES>},
      {"QV_ESAGOAL", rt::adapt<QV_ESAGOAL>},
      {"QV_ESASTEP", rt::adapt<QV_ESASTEP>},
  });
}

}  // namespace fw
