// The circuit runtime's procedures under their names, so that code texts
// and expressions call them.
#include "framework/framework.h"
#include "framework/messaging/service_step.h"
#include "platform/runtime/procedures.h"

namespace fw {

namespace {

using rt::Args;
using rt::Value;

// Adapters from the procedure table's calling form to the C++ functions.
template <void (*F)()>
Value none0(Args&) { F(); return Value(); }
// The digit in an adapter's name is the number of arguments it hands on, read from a[1] because
// Args counts from 1. F is a template argument, so each table entry becomes a plain function of
// its own, and a function whose signature does not fit the adapter fails to compile. The none
// adapters return an empty Value, since the table's calling form demands a result even from a void
// function.
template <void (*F)(const Value&)>
Value none1(Args& a) { F(a[1]); return Value(); }
template <void (*F)(const Value&, const Value&)>
Value none2(Args& a) { F(a[1], a[2]); return Value(); }
template <void (*F)(const Value&, const Value&, const Value&)>
Value none3(Args& a) { F(a[1], a[2], a[3]); return Value(); }
template <void (*F)(const Value&, const Value&, const Value&, const Value&)>
Value none4(Args& a) { F(a[1], a[2], a[3], a[4]); return Value(); }
// The val adapters pass the function's own result back to the caller by name. F must be declared
// to return a Value; a result of another type needs an adapter written by hand, as syswork is.
template <Value (*F)()>
Value val0(Args&) { return F(); }
// Functions registered this way stay callable from C++ too: QV_OOP2 calls QV_CALLR directly with
// one Value, and a call by name reaches the same function with that Value as a[1].
template <Value (*F)(const Value&)>
Value val1(Args& a) { return F(a[1]); }
template <Value (*F)(const Value&, const Value&)>
Value val2(Args& a) { return F(a[1], a[2]); }
// No adapter covers three arguments with a result; such a function needs a val3 before it can be
// entered in the table.
template <Value (*F)(const Value&, const Value&, const Value&, const Value&)>
Value val4(Args& a) { return F(a[1], a[2], a[3], a[4]); }

// Turns the result of QV_SYSWORK into a Value, which val0 does not do.
Value syswork(Args&) { return Value(QV_SYSWORK()); }

}  // namespace

// Must run before the first call by name, such as the rt::call("QV_ON") that opens
// letters::initialise(). The object layer's procedures are not in this list; install_objects()
// registers them.
void install() {
  static bool done = false;
  if (done) return;
  // Set before the registration, so that a second call, even one made while it is still running,
  // returns without registering the names again.
  done = true;
  // The compiler checks a function against its adapter but not against the text beside it, so a
  // mistyped name shows only when a call by that name is made. For example, initialise() calls
  // "QV_ESASTEP" with resistance, text, first and last line, which val4 hands on as a[1] to a[4].
  rt::register_procedures({
      // state, servers and code model
      {"QV_ON", none0<QV_ON>},
      {"QV_NEWSERVER", none3<QV_NEWSERVER>},
      {"QV_SERNAME", val0<QV_SERNAME>},
      {"QV_SEREIGEN", val0<QV_SEREIGEN>},
      {"QV_SMSR", none1<QV_SMSR>},
      {"QV_AC", val0<QV_AC>},
      {"QV_SC", val0<QV_SC>},
      {"QV_SSC", val0<QV_SSC>},
      {"QV_EC", val0<QV_EC>},
      {"QV_VC", val0<QV_VC>},
      {"QV_RC", val0<QV_RC>},
      {"QV_CC", val0<QV_CC>},
      {"QV_BC", val0<QV_BC>},
      {"QV_RESC", val0<QV_RESC>},
      {"QV_VETOSC", val0<QV_VETOSC>},
      {"QV_CHC", val0<QV_CHC>},
      {"QV_CONC", val0<QV_CONC>},
      {"QV_NEWCIRCUIT", none1<QV_NEWCIRCUIT>},
      {"QV_MRESIS", none1<QV_MRESIS>},
      {"QV_MSWITCH", none1<QV_MSWITCH>},
      {"QV_NEWBRANCH", none1<QV_NEWBRANCH>},
      {"QV_BPATO", none1<QV_BPATO>},
      {"QV_BSWITCH", none1<QV_BSWITCH>},
      {"QV_NRESIS", none1<QV_NRESIS>},
      // code registry, calls by address, idle list
      {"QV_NEWR", none2<QV_NEWR>},
      {"QV_GRFUNC", val1<QV_GRFUNC>},
      {"QV_CALLR", val1<QV_CALLR>},
      {"QV_ADDRES", none1<QV_ADDRES>},
      {"QV_DOEVENTS", none0<QV_DOEVENTS>},
      {"QV_SLEEPT", none1<QV_SLEEPT>},
      // selection and switches
      {"QV_WCIRCUIT", none1<QV_WCIRCUIT>},
      {"QV_SMRES", none1<QV_SMRES>},
      {"QV_SMSON", none0<QV_SMSON>},
      {"QV_SMSOFF", none0<QV_SMSOFF>},
      {"QV_EWCIRCUIT", none0<QV_EWCIRCUIT>},
      {"QV_WBRANCH", none1<QV_WBRANCH>},
      {"QV_SSON", none0<QV_SSON>},
      {"QV_SSOFF", none0<QV_SSOFF>},
      {"QV_SPARALLEL", none1<QV_SPARALLEL>},
      {"QV_GBSS", val0<QV_GBSS>},
      {"QV_GPARALLEL", val0<QV_GPARALLEL>},
      {"QV_EWBRANCH", none0<QV_EWBRANCH>},
      {"QV_GACIRCUIT", val0<QV_GACIRCUIT>},
      {"QV_GABRANCH", val0<QV_GABRANCH>},
      {"QV_GARES", val0<QV_GARES>},
      // firing loop
      {"QV_FIREON", none0<QV_FIREON>},
      {"QV_SHUTDOWN", none0<QV_SHUTDOWN>},
      {"QV_RESTART", none0<QV_RESTART>},
      {"QV_SDDOWN", none0<QV_SDDOWN>},
      {"QV_SDUP", none0<QV_SDUP>},
      {"QV_SDDU", none0<QV_SDDU>},
      {"QV_SDUD", none0<QV_SDUD>},
      {"QV_MEFIREON", none0<QV_MEFIREON>},
      {"QV_REPSTART", none0<QV_REPSTART>},
      {"QV_REPEND", none0<QV_REPEND>},
      {"QV_SIC", none1<QV_SIC>},
      {"QV_CVSER", none0<QV_CVSER>},
      // server types, networks, system events
      {"QV_SERTYPE", val0<QV_SERTYPE>},
      {"QV_SYSWORK", syswork},
      {"QV_SNEWNET", none0<QV_SNEWNET>},
      {"QV_SASER", none3<QV_SASER>},
      {"QV_GETNETNAME", val0<QV_GETNETNAME>},
      {"QV_GETNETTYPE", val0<QV_GETNETTYPE>},
      {"QV_SRDATA", none0<QV_SRDATA>},
      {"QV_SRCODE", none0<QV_SRCODE>},
      {"QV_SRVETO", none0<QV_SRVETO>},
      {"QV_SYSADD", none4<QV_SYSADD>},
      {"QV_SYSDEL", none4<QV_SYSDEL>},
      {"QV_SYSRUN", val1<QV_SYSRUN>},
      {"QV_SYSON", none0<QV_SYSON>},
      {"QV_SYSOFF", none0<QV_SYSOFF>},
      {"QV_SYSSTATUS", val0<QV_SYSSTATUS>},
      {"QV_SFON", none0<QV_SFON>},
      {"QV_SFOFF", none0<QV_SFOFF>},
      {"QV_SETDS", none1<QV_SETDS>},
      {"QV_SETCS", none1<QV_SETCS>},
      {"QV_SETVS", none1<QV_SETVS>},
      {"QV_SETSS", none1<QV_SETSS>},
      // step map
      {"QV_ESARES", val2<QV_ESARES>},
      {"QV_ESAGOAL", val2<QV_ESAGOAL>},
      {"QV_ESASTEP", val4<QV_ESASTEP>},
  });
}

}  // namespace fw
