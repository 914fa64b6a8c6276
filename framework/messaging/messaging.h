#pragma once
// Framework messaging: vetoes, channels and connections, the requests between
// servers (in the process at message level 1, through the shared message
// table at level 2), the shared tables and the service step.
//
// Every operation is a C++ function under the system's name and, after
// fw::msg::install(), a procedure of the same name. install() also hands the
// circuit runtime its service step and the level-2 server registration.
#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"

namespace fw {
namespace msg {

// Registers the procedures and installs the runtime's messaging steps (once).
void install();

// --- vetoes, channels, connections (QV_FLAG3 = 3: vetoes and channels, 4: connections)
void QV_NEWVETO(const rt::Value& name);
void QV_VTYPE(const rt::Value& type);
void QV_NEWCHANNEL(const rt::Value& name);
void QV_CHTYPE(const rt::Value& type);
void QV_NEWCONNECTION(const rt::Value& name);
void QV_CONTYPE(const rt::Value& type);
void QV_CONSET(const rt::Value& value, const rt::Value& k);
void QV_CONSERVER(const rt::Value& server);

// --- requests
rt::Value QV_SCC(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell, const rt::Value& electron);
void QV_CCONNECT();
rt::Value QV_CSV(const rt::Value& value);
rt::Value QV_CSD(const rt::Value& value);
void QV_CDISCONNECT();
rt::Value QV_CONACC();

// --- the receiving side
void QV_SICH(const rt::Value& name);
rt::Value QV_OPCH(const rt::Value& name);
void QV_CLOSECH();
void QV_CLEARCH();
rt::Value QV_GSSNAME();
rt::Value QV_GSSTYPE();
rt::Value QV_GSSEV();
void QV_ACCCON();
void QV_REFCON();
void QV_RECVETO(const rt::Value& name);
void QV_SENVETO(const rt::Value& name);
rt::Value QV_RTCON();
rt::Value QV_RTSD();
rt::Value QV_RTSV();
rt::Value QV_RVNAME();

// --- message level and shared-table folder; operations without effect
void QV_SVSL(const rt::Value& level);
rt::Value QV_GVSL();
void QV_SVSP(const rt::Value& folder);
rt::Value QV_GVSP(const rt::Value& ignored);
void QV_CBT();
void QV_CET();
void QV_CSIC();
void QV_CSOC();
void QV_GVDEC();
void QV_CCPF(const rt::Value& a, const rt::Value& b, const rt::Value& c);
void QV_CCGF(const rt::Value& a, const rt::Value& b, const rt::Value& c);

// --- shared tables and the service step
void QV_OVFILE(const rt::Value& file_name);
void QV_CVFILE();
void QV_CVSER();
rt::Value QV_VSL2ICA(const rt::Value& n);
void QV_VSL2DFCA(const rt::Value& n);

}  // namespace msg
}  // namespace fw
