// The message level and the shared-table folder, and the operations kept
// for framework programs that call them but that have no effect.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "platform/runtime/procedures.h"

namespace fw {
namespace msg {

// "2" gives level 2; "3" gives level 2 with the socket bridge on, built in
// the current server by the bridge's start-up (when a bridge is installed).
// Every other level keeps all messaging inside the process.
void QV_SVSL(const rt::Value& level) {
  double n = number_of(level);
  fw::set_sysmem(mem::kMessageLevel, rt::Value(n));
  if (n != level::kBridge) return;
  fw::set_sysmem(mem::kMessageLevel, rt::Value(level::kSharedTables));
  fw::set_sysmem(mem::kBridgeOn, rt::Value(true));
  if (rt::procedure_exists("QV_L3STARTUP")) rt::call("QV_L3STARTUP");
}

rt::Value QV_GVSL() { return fw::sysmem(mem::kMessageLevel); }
void QV_SVSP(const rt::Value& folder) { fw::set_sysmem(mem::kSharedFolder, folder); }
rt::Value QV_GVSP(const rt::Value&) { return fw::sysmem(mem::kSharedFolder); }

void QV_CBT() {}
void QV_CET() {}
void QV_CSIC() {}
void QV_CSOC() {}
void QV_GVDEC() {}
void QV_CCPF(const rt::Value&, const rt::Value&, const rt::Value&) {}
void QV_CCGF(const rt::Value&, const rt::Value&, const rt::Value&) {}

}  // namespace msg
}  // namespace fw
