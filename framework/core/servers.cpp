// Servers: creation, the current server's name, eigenvalue, main resistance
// and per-server counters.
#include "framework/core/framework.h"
#include "framework/core/hooks.h"
#include "framework/core/report.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

rt::Value new_server_record(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue) {
  rt::Value r = rt::Value::array(srv::kSlots);
  rt::ValueList& s = r.items();
  for (rt::Value& v : s) v = rt::Value(0);
  auto set = [&](int n, rt::Value v) { s[n - 1] = std::move(v); };
  set(srv::kName, name);
  set(srv::kTypeName, type_name);
  set(srv::kEigenvalue, eigenvalue);
  for (int n : {srv::kShutdown, srv::kRestart, srv::kConnectionAccepted, srv::kInsideMethod}) set(n, rt::Value(false));
  set(srv::kDirection, rt::Value(direction::kDown));
  for (int n : {srv::kInputChannel, srv::kReceiveVeto, srv::kSendVeto, srv::kReceivedVetoName, srv::kMainResistance,
                srv::kWithObjectName, srv::kCurrentObject})
    set(n, rt::Value(""));
  set(srv::kAcceptedConnectRows, rt::Value::array());
  set(srv::kFirstService, rt::Value(true));
  return r;
}

}  // namespace

// No check for a server of the same name: a second call appends a second server.
void QV_NEWSERVER(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue) {
  size_t count = table_append(global::kServers, new_server_record(name, type_name, eigenvalue));
  set_current_server(rt::Value(count));
  // At message level 2 the new server is also registered in the shared server
  // table; at level 1, the initial level, nothing is written.
  if (same_number(sysmem(mem::kMessageLevel), rt::Value(level::kSharedTables)))
    run_server_registration(name, type_name, eigenvalue);
  rt::Value s = current_server();
  report(" Creating New Server...",
         {{" SERVER NAME                : ", slot(s, srv::kName)},
          {" SERVER TYPE                : ", slot(s, srv::kTypeName)},
          {" SERVER EIGENVALUE          : ", slot(s, srv::kEigenvalue)},
          {" ATOMS NUMBER               : ", slot(s, srv::kLastAtomId)},
          {" SHELLS NUMBER              : ", slot(s, srv::kLastShellId)},
          {" SUBSHELLS NUMBER           : ", slot(s, srv::kLastSubshellId)},
          {" ELECTRONS NUMBER           : ", slot(s, srv::kLastElectronId)},
          {" VESSELS NUMBER             : ", slot(s, srv::kLastVesselId)},
          {" REACTIONS NUMBER           : ", slot(s, srv::kLastReactionId)},
          {" CIRCUITS NUMBER            : ", slot(s, srv::kLastCircuitId)},
          {" BRANCHES NUMBER            : ", slot(s, srv::kLastBranchId)},
          {" RESISTANCES NUMBER         : ", slot(s, srv::kLastResistanceId)},
          {" VETOS NUMBER               : ", slot(s, srv::kLastVetoId)},
          {" CHANNELS NUMBER            : ", slot(s, srv::kLastChannelId)},
          {" CONNECTIONS NUMBER         : ", slot(s, srv::kLastConnectionId)}});
}

rt::Value QV_SERNAME() { return rt::Value(folded(server_slot(srv::kName))); }

rt::Value QV_SEREIGEN() { return server_slot(srv::kEigenvalue); }

void QV_SMSR(const rt::Value& address) { set_server_slot(srv::kMainResistance, address); }

rt::Value QV_AC() { return server_slot(srv::kLastAtomId); }
rt::Value QV_SC() { return server_slot(srv::kLastShellId); }
rt::Value QV_SSC() { return server_slot(srv::kLastSubshellId); }
rt::Value QV_EC() { return server_slot(srv::kLastElectronId); }
rt::Value QV_VC() { return server_slot(srv::kLastVesselId); }
rt::Value QV_RC() { return server_slot(srv::kLastReactionId); }
rt::Value QV_CC() { return server_slot(srv::kLastCircuitId); }
rt::Value QV_BC() { return server_slot(srv::kLastBranchId); }
rt::Value QV_RESC() { return server_slot(srv::kLastResistanceId); }
rt::Value QV_VETOSC() { return server_slot(srv::kLastVetoId); }
rt::Value QV_CHC() { return server_slot(srv::kLastChannelId); }
rt::Value QV_CONC() { return server_slot(srv::kLastConnectionId); }

}  // namespace fw
