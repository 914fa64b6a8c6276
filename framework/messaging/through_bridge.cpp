// Level 2, the socket bridge: which requests it takes (QV_SYSMEM slot 43,
// bridge on; slot 44, bridge bound).
//
//   bound  on     connect               veto, data              disconnect
//   true   true   bridge connect        bridge veto or data     bound := false, bridge close
//   true   false  table                 table                   bound := false, bridge close
//   false  true   first target with an address: bridge connect (then bound), veto, data, close;
//                 no target with an address: table
//   false  false  table                 table                   table
//
// The bridge's entry points belong to the bridge object and are called by
// name; while no bridge is installed, no server has a socket address and
// every request takes the table path.
#include <string_view>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/requests.h"
#include "platform/runtime/procedures.h"

namespace fw {
namespace msg {

namespace {

bool on(int n) { return fw::sysmem(n).is_true(); }

rt::Value bridge_call(std::string_view name, rt::Args args = {}) {
  if (!rt::procedure_exists(name)) return rt::Value();
  return rt::call(name, std::move(args));
}

// QV_SSAP loads the address of the first target that has one.
bool some_target_has_address() {
  rt::ValueList names = target_names().items();
  for (const rt::Value& name : names) {
    if (bridge_call("QV_SSAP", {name}).is_true()) return true;
  }
  return false;
}

void bridge_send(Request request, const rt::Value& value) {
  switch (request) {
    case Request::Connect: bridge_call("QV_L3CON"); break;
    case Request::Veto: bridge_call("QV_L3SV", {value}); break;
    case Request::Data: bridge_call("QV_L3SD", {value}); break;
    case Request::Disconnect: bridge_call("QV_L3DIS"); break;
  }
}

}  // namespace

bool send_through_bridge(Request request, const rt::Value& value) {
  bool bound = on(mem::kBridgeBound), bridge_on = on(mem::kBridgeOn);
  if (bound) {
    if (request == Request::Disconnect) {
      fw::set_sysmem(mem::kBridgeBound, rt::Value(false));
      bridge_send(request, value);
      return true;
    }
    if (!bridge_on) return false;
    bridge_send(request, value);
    return true;
  }
  if (!bridge_on || !some_target_has_address()) return false;
  bridge_send(request, value);
  if (request == Request::Connect) fw::set_sysmem(mem::kBridgeBound, rt::Value(true));
  return true;
}

}  // namespace msg
}  // namespace fw
