#pragma once
// The circuit runtime: framework state, servers and the code model, the code
// registry and calls by address, the idle list, circuit and branch
// selection, the firing loop, server types, networks, system events and the
// step map's tables.
//
// Every operation is a C++ function under the system's name and, after
// fw::install(), a procedure of the same name that code texts call. The
// shared constructors (QV_NEWCIRCUIT, QV_NEWBRANCH, QV_MRESIS, QV_NRESIS and
// the data constructors) are a layer above: framework/constructors. A direct
// C++ call pushes no call level of its own; rt::call(name) pushes one, as a
// call from a code text does. Arguments are values stored as given: nothing
// is validated unless an operation says so.
#include "platform/runtime/value.h"

namespace fw {

// Registers every procedure of the circuit runtime (once; later calls do nothing).
void install();

// --- state, servers and code model
void QV_ON();
void QV_NEWSERVER(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue);
rt::Value QV_SERNAME();
rt::Value QV_SEREIGEN();
void QV_SMSR(const rt::Value& address);
rt::Value QV_AC();
rt::Value QV_SC();
rt::Value QV_SSC();
rt::Value QV_EC();
rt::Value QV_VC();
rt::Value QV_RC();
rt::Value QV_CC();
rt::Value QV_BC();
rt::Value QV_RESC();
rt::Value QV_VETOSC();
rt::Value QV_CHC();
rt::Value QV_CONC();
void QV_MSWITCH(const rt::Value& value);
void QV_BPATO(const rt::Value& value);
void QV_BSWITCH(const rt::Value& value);

// --- code registry, calls by address, idle list
void QV_NEWR(const rt::Value& code_text, const rt::Value& address);
rt::Value QV_GRFUNC(const rt::Value& address);
rt::Value QV_CALLR(const rt::Value& text);
void QV_ADDRES(const rt::Value& address);
void QV_DOEVENTS();
void QV_SLEEPT(const rt::Value& seconds);

// --- circuit and branch selection and switches
void QV_WCIRCUIT(const rt::Value& name);
void QV_SMRES(const rt::Value& address);
void QV_SMSON();
void QV_SMSOFF();
void QV_EWCIRCUIT();
void QV_WBRANCH(const rt::Value& name);
void QV_SSON();
void QV_SSOFF();
void QV_SPARALLEL(const rt::Value& value);
rt::Value QV_GBSS();
rt::Value QV_GPARALLEL();
void QV_EWBRANCH();
rt::Value QV_GACIRCUIT();
rt::Value QV_GABRANCH();
rt::Value QV_GARES();

// --- firing loop
void QV_FIREON();
void QV_SHUTDOWN();
void QV_RESTART();
void QV_SDDOWN();
void QV_SDUP();
void QV_SDDU();
void QV_SDUD();
void QV_MEFIREON();
void QV_REPSTART();
void QV_REPEND();
void QV_SIC(const rt::Value& ignored);

// --- server types, networks and system events
rt::Value QV_SERTYPE();
bool QV_SYSWORK();
void QV_SNEWNET();
void QV_SASER(const rt::Value& name, const rt::Value& type_code, const rt::Value& eigenvalue);
rt::Value QV_GETNETNAME();
rt::Value QV_GETNETTYPE();
void QV_SRDATA();
void QV_SRCODE();
void QV_SRVETO();
void QV_SYSADD(const rt::Value& event, const rt::Value& address, const rt::Value& server_type,
               const rt::Value& network);
void QV_SYSDEL(const rt::Value& event, const rt::Value& address, const rt::Value& server_type,
               const rt::Value& network);
rt::Value QV_SYSRUN(const rt::Value& event);
void QV_SYSON();
void QV_SYSOFF();
rt::Value QV_SYSSTATUS();
void QV_SFON();
void QV_SFOFF();
void QV_SETDS(const rt::Value& function_name);
void QV_SETCS(const rt::Value& function_name);
void QV_SETVS(const rt::Value& function_name);
void QV_SETSS(const rt::Value& function_name);

// --- step map tables
rt::Value QV_ESARES(const rt::Value& address, const rt::Value& base_line);
rt::Value QV_ESAGOAL(const rt::Value& address, const rt::Value& goal);
rt::Value QV_ESASTEP(const rt::Value& address, const rt::Value& step_text, const rt::Value& first_line,
                     const rt::Value& last_line);

}  // namespace fw
