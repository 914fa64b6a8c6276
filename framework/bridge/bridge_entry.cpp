// The bridge's entry points that level-2 requests route to, and its socket
// addresses. QV_SYSMEM slot 43 (bridge on) is off while a level-3 call runs
// its method, so the requests the method makes go to the message table
// instead of coming back into the bridge.
#include "framework/bridge/bridge.h"
#include "framework/bridge/slots.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/objects/objects.h"

namespace fw {

namespace {

// Runs one of the object's methods with the bridge off; a value to send is
// stored in DATASTR first.
void run_method(const char* path, const rt::Value* value = nullptr) {
  set_sysmem(mem::kBridgeOn, rt::Value(false));
  if (value) QV_OOP1(rt::Value("VSL3.DATASTR"), *value);
  QV_OOP2(rt::Value(path));
  set_sysmem(mem::kBridgeOn, rt::Value(true));
}

}  // namespace

void QV_DSAP(const rt::Value& server, const rt::Value& address, const rt::Value& port) {
  table_append(global::kSocketAddresses, rt::Value::array({server, address, port}));
}

rt::Value QV_SSAP(const rt::Value& server) {
  rt::ArrayRef entries = table_of(global::kSocketAddresses);
  if (!entries) return rt::Value(false);
  for (const rt::Value& entry : *entries) {
    if (folded(slot(entry, sap::kServer)) != folded(server)) continue;
    QV_OOP1(rt::Value("VSL3.SOCKET_ADDRESS"), slot(entry, sap::kAddress));
    QV_OOP1(rt::Value("VSL3.SOCKET_PORT"), slot(entry, sap::kPort));
    return rt::Value(true);
  }
  return rt::Value(false);
}

void QV_STARTBIND() {
  rt::Value found = QV_SSAP(server_slot(srv::kName));
  if (!found.is_true()) return;
  QV_OOP2(rt::Value("VSL3.LISTEN()"));
  set_sysmem(mem::kBridgeBound, rt::Value(true));
}

void QV_ENDBIND() {}

void QV_L3CON() { run_method("VSL3.CONNECT()"); }

void QV_L3DIS() { run_method("VSL3.CLOSE()"); }

void QV_L3SD(const rt::Value& value) { run_method("VSL3.SENDDATA()", &value); }

void QV_L3SV(const rt::Value& value) { run_method("VSL3.SENDVETO()", &value); }

}  // namespace fw
