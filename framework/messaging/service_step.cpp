// The service step and the shared server registration. Both work through
// the shared tables, which only message level 2 uses.
#include "framework/messaging/service_step.h"

#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

// At message level 1 (and every level but 2) there is nothing to serve: all
// messages stay inside the process. The level-2 service of the shared
// message table is added here by the messaging layer.
void QV_CVSER() {
  if (!same_number(sysmem(mem::kMessageLevel), rt::Value(2))) return;
}

// Only reached at message level 2; the row of the shared server table is
// written here by the messaging layer.
void register_server_in_shared_table(const rt::Value&, const rt::Value&, const rt::Value&) {}

}  // namespace fw
