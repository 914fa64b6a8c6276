// The messaging layer's procedures under their names, and its steps in the
// circuit runtime.
#include "framework/core/hooks.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/registration.h"
#include "platform/runtime/procedures.h"

namespace fw {
namespace msg {

// Connects the layer in two directions: the circuit runtime receives two functions to call by
// itself, and the procedure table makes the operations callable by name.
void install() {
  static bool done = false;
  if (done) return;
  // Set before the registrations, so a call to install() made while they run returns at once.
  done = true;
  // The same function is also registered by name below, so both routes run one service step. It
  // returns at once unless the message level is 2, so it can stay installed at level 1.
  fw::set_service_step(QV_CVSER);
  // register_server does not test the message level itself; the caller has to keep it to level 2.
  // It has no entry in the procedure list.
  fw::set_server_registration(register_server);
  // The functions differ in argument count and in whether they return a value; rt::adapt wraps
  // each one so that they fit a single list. A new operation needs a declaration in messaging.h
  // and an entry here, otherwise it can be called from C++ but not by name.
  rt::register_procedures({
      // vetoes, channels, connections
      {"QV_NEWVETO", rt::adapt<QV_NEWVETO>},
      {"QV_VTYPE", rt::adapt<QV_VTYPE>},
      {"QV_NEWCHANNEL", rt::adapt<QV_NEWCHANNEL>},
      {"QV_CHTYPE", rt::adapt<QV_CHTYPE>},
      {"QV_NEWCONNECTION", rt::adapt<QV_NEWCONNECTION>},
      {"QV_CONTYPE", rt::adapt<QV_CONTYPE>},
      {"QV_CONSET", rt::adapt<QV_CONSET>},
      {"QV_CONSERVER", rt::adapt<QV_CONSERVER>},
      // requests
      {"QV_SCC", rt::adapt<QV_SCC>},
      {"QV_CCONNECT", rt::adapt<QV_CCONNECT>},
      {"QV_CSV", rt::adapt<QV_CSV>},
      {"QV_CSD", rt::adapt<QV_CSD>},
      {"QV_CDISCONNECT", rt::adapt<QV_CDISCONNECT>},
      {"QV_CONACC", rt::adapt<QV_CONACC>},
      // the receiving side
      {"QV_SICH", rt::adapt<QV_SICH>},
      {"QV_OPCH", rt::adapt<QV_OPCH>},
      {"QV_CLOSECH", rt::adapt<QV_CLOSECH>},
      {"QV_CLEARCH", rt::adapt<QV_CLEARCH>},
      {"QV_GSSNAME", rt::adapt<QV_GSSNAME>},
      {"QV_GSSTYPE", rt::adapt<QV_GSSTYPE>},
      {"QV_GSSEV", rt::adapt<QV_GSSEV>},
      {"QV_ACCCON", rt::adapt<QV_ACCCON>},
      {"QV_REFCON", rt::adapt<QV_REFCON>},
      {"QV_RECVETO", rt::adapt<QV_RECVETO>},
      {"QV_SENVETO", rt::adapt<QV_SENVETO>},
      {"QV_RTCON", rt::adapt<QV_RTCON>},
      {"QV_RTSD", rt::adapt<QV_RTSD>},
      {"QV_RTSV", rt::adapt<QV_RTSV>},
      {"QV_RVNAME", rt::adapt<QV_RVNAME>},
      // level, folder, operations without effect
      {"QV_SVSL", rt::adapt<QV_SVSL>},
      {"QV_GVSL", rt::adapt<QV_GVSL>},
      {"QV_SVSP", rt::adapt<QV_SVSP>},
      {"QV_GVSP", rt::adapt<QV_GVSP>},
      {"QV_CBT", rt::adapt<QV_CBT>},
      {"QV_CET", rt::adapt<QV_CET>},
      {"QV_CSIC", rt::adapt<QV_CSIC>},
      {"QV_CSOC", rt::adapt<QV_CSOC>},
      {"QV_GVDEC", rt::adapt<QV_GVDEC>},
      {"QV_CCPF", rt::adapt<QV_CCPF>},
      {"QV_CCGF", rt::adapt<QV_CCGF>},
      // shared tables and the service step
      {"QV_OVFILE", rt::adapt<QV_OVFILE>},
      {"QV_CVFILE", rt::adapt<QV_CVFILE>},
      {"QV_CVSER", rt::adapt<QV_CVSER>},
      {"QV_VSL2ICA", rt::adapt<QV_VSL2ICA>},
      {"QV_VSL2DFCA", rt::adapt<QV_VSL2DFCA>},
  });
}

}  // namespace msg
}  // namespace fw
