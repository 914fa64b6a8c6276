// Level 2, the table path: one row per target in the shared message table.
//
//   request     OP_CODE  QV_R1          QV_R2          QV_R3          QV_R4                QV_R5
//   connect     "1"      sender's name  sender's type  sender's eigen target name          "FALSE"
//   veto        "2"      sender's name  target name    the value      sender's slot 30     "FALSE"
//   data        "3"      sender's name  target name    the value      sender's slot 30     "FALSE"
//   disconnect  "4"      sender's name  target name    (blank)        sender's slot 30     (blank)
//
// Slot 30 (the current connect row) is written as a 10-character text,
// right-aligned. A value longer than QV_R3 holds is refused with a run-time
// error before any row is written: the table would cut it, and the receiver
// would get another value than was sent.
#include <string>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/shared_table.h"
#include "platform/runtime/errors.h"

namespace fw::msg {

namespace {

const char* operation_of(Request r) {
  switch (r) {
    case Request::Connect: return "QV_CCONNECT";
    case Request::Veto: return "QV_CSV";
    case Request::Data: return "QV_CSD";
    case Request::Disconnect: return "QV_CDISCONNECT";
  }
  return "";
}

// True when the value fits QV_R3; otherwise the error is raised.
bool value_fits(Request request, const rt::Value& value) {
  size_t width = text_field_width("QV_R3");
  if (!value.is_text() || value.text().size() <= width) return true;
  rt::ErrorObject e = rt::make_error(rt::kErrDataType,
                                     "Value too long for QV_R3: " + std::to_string(value.text().size()) +
                                         " characters, the field holds " + std::to_string(width),
                                     operation_of(request));
  e.args = {value};
  rt::raise(std::move(e));
  return false;
}

long write_row(Request request, const rt::Value& target, const rt::Value& value) {
  rt::Value sender = fw::server_slot(srv::kName);
  rt::Value number(connection_number_text(fw::server_slot(srv::kCurrentConnectRow)));
  switch (request) {
    case Request::Connect:
      return append_row({{"OP_CODE", rt::Value("1")},
                         {"QV_R1", sender},
                         {"QV_R2", fw::server_slot(srv::kTypeName)},
                         {"QV_R3", fw::server_slot(srv::kEigenvalue)},
                         {"QV_R4", target},
                         {"QV_R5", rt::Value("FALSE")}});
    case Request::Veto:
    case Request::Data:
      return append_row({{"OP_CODE", rt::Value(request == Request::Veto ? "2" : "3")},
                         {"QV_R1", sender},
                         {"QV_R2", target},
                         {"QV_R3", value},
                         {"QV_R4", number},
                         {"QV_R5", rt::Value("FALSE")}});
    case Request::Disconnect:
      return append_row({{"OP_CODE", rt::Value("4")}, {"QV_R1", sender}, {"QV_R2", target}, {"QV_R4", number}});
  }
  return 0;
}

}  // namespace

void send_through_table(Request request, const rt::Value& value) {
  if (!open_shared(kMessageTable)) {
    QV_CVFILE();
    return;
  }
  if ((request == Request::Veto || request == Request::Data) && !value_fits(request, value)) {
    QV_CVFILE();
    return;
  }
  rt::ValueList names = target_names().items();
  for (const rt::Value& target : names) {
    long recno = write_row(request, target, value);
    // A connect makes its row this server's current connection.
    if (request == Request::Connect && recno > 0) {
      fw::set_server_slot(srv::kCurrentConnectRow, rt::Value(recno));
      rt::Value accepted = fw::server_slot(srv::kAcceptedConnectRows);
      if (accepted.is_array()) accepted.items().push_back(rt::Value(recno));
    }
  }
  QV_CVFILE();
}

}  // namespace fw::msg
