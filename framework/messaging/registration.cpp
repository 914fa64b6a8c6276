// The row of a new server in the shared server table, written at message
// level 2 at the end of QV_NEWSERVER.
#include "framework/messaging/message_rows.h"
#include "framework/messaging/registration.h"
#include "framework/messaging/shared_table.h"

namespace fw {
namespace msg {

// Name, type and eigenvalue as handed to QV_NEWSERVER. The emptied work area
// of QV1.DBF stays current.
void register_server(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue) {
  SharedTableScope shared(kServerTable);
  if (shared.is_open())
    append_row({{server_row::kName, name}, {server_row::kTypeName, type_name}, {server_row::kEigenvalue, eigenvalue}});
}

}  // namespace msg
}  // namespace fw
