// Level 2, the table path: one row per target in the shared message table
// (its fields in message_rows.h). A value longer than the value field holds
// is refused with a run-time error before any row is written: the table
// would cut it, and the receiver would get another value than was sent.
#include <string>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/message_rows.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/shared_table.h"
#include "platform/runtime/errors.h"

namespace fw {
namespace msg {

namespace {

// True when the value fits the value field; otherwise the error is raised.
bool value_fits(Request request, const rt::Value& value) {
  size_t width = text_field_width(message_row::kValue);
  if (!value.is_text() || value.text().size() <= width) return true;
  rt::ErrorObject e =
      rt::make_error(rt::kErrDataType,
                     "Value too long for " + std::string(message_row::kValue) + ": " +
                         std::to_string(value.text().size()) + " characters, the field holds " + std::to_string(width),
                     std::string(codes_of(request).operation));
  e.args = {value};
  rt::raise(std::move(e));
  return false;
}

long write_row(Request request, const rt::Value& target, const rt::Value& value) {
  rt::Value code(std::string(1, codes_of(request).row_code));
  rt::Value sender = fw::server_slot(srv::kName);
  rt::Value number(connection_number_text(fw::server_slot(srv::kCurrentConnectRow)));
  rt::Value not_accepted(message_row::kNotAccepted);
  switch (request) {
    case Request::Connect:
      return append_row({{message_row::kRequest, code},
                         {message_row::kSender, sender},
                         {message_row::kSenderType, fw::server_slot(srv::kTypeName)},
                         {message_row::kSenderEigenvalue, fw::server_slot(srv::kEigenvalue)},
                         {message_row::kConnectTarget, target},
                         {message_row::kAnswer, not_accepted}});
    case Request::Veto:
    case Request::Data:
      return append_row({{message_row::kRequest, code},
                         {message_row::kSender, sender},
                         {message_row::kTarget, target},
                         {message_row::kValue, value},
                         {message_row::kConnection, number},
                         {message_row::kAnswer, not_accepted}});
    case Request::Disconnect:
      return append_row({{message_row::kRequest, code},
                         {message_row::kSender, sender},
                         {message_row::kTarget, target},
                         {message_row::kConnection, number}});
  }
  return 0;
}

}  // namespace

void send_through_table(Request request, const rt::Value& value) {
  SharedTableScope shared(kMessageTable);
  if (!shared.is_open()) return;
  if ((request == Request::Veto || request == Request::Data) && !value_fits(request, value)) return;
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
}

}  // namespace msg
}  // namespace fw
