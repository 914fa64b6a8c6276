// The row of a new server in the shared server table, written at message
// level 2 at the end of QV_NEWSERVER.
#include "framework/messaging/messaging.h"
#include "framework/messaging/registration.h"
#include "framework/messaging/shared_table.h"

namespace fw::msg {

// Name, type and eigenvalue as handed to QV_NEWSERVER. The emptied work area
// of QV1.DBF stays current.
void register_server(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue) {
  if (open_shared(kServerTable)) append_row({{"QV_F1", name}, {"QV_F2", type_name}, {"QV_F3", eigenvalue}});
  QV_CVFILE();
}

}  // namespace fw::msg
