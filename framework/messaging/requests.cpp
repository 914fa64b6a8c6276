// The request operations: selecting a connection, connect, veto and data
// requests, disconnect, and the send permission.
#include "framework/messaging/requests.h"

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/slots.h"

namespace fw {
namespace msg {

namespace {

// A level-2 request with no targets only closes the shared table, should one
// be open; otherwise the bridge or the table carries it.
void send_at_level_2(Request request, const rt::Value& value) {
  rt::Value targets = target_names();
  if (!targets.is_array() || targets.items().empty()) {
    QV_CVFILE();
    return;
  }
  if (send_through_bridge(request, value)) return;
  send_through_table(request, value);
}

}  // namespace

std::optional<Request> request_of_row(const rt::Value& op_code) {
  if (!op_code.is_text() || op_code.text().empty()) return std::nullopt;
  for (const RequestCodes& c : kRequestCodes)
    if (op_code.text()[0] == c.row_code) return c.request;
  return std::nullopt;
}

void set_request_type(Request request) {
  fw::set_server_slot(srv::kRequestType, rt::Value(codes_of(request).request_type));
}

bool request_type_is(Request request) {
  return fw::same_number(fw::server_slot(srv::kRequestType), rt::Value(codes_of(request).request_type));
}

bool at_level_2() { return fw::same_number(fw::sysmem(mem::kMessageLevel), rt::Value(level::kSharedTables)); }

rt::Value target_names() {
  rt::Value t = fw::sysmem(mem::kTargetNames);
  return t.is_array() ? t : rt::Value();
}

// Connections of every server take part; the first whose four names begin
// with the arguments (case-folded) is selected.
rt::Value QV_SCC(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell, const rt::Value& electron) {
  size_t n = fw::table_size(fw::global::kConnections);
  for (size_t i = 1; i <= n; ++i) {
    rt::Value c = fw::table_at(fw::global::kConnections, i);
    if (begins_folded(fw::slot(c, connection::kAtom), atom) && begins_folded(fw::slot(c, connection::kShell), shell) &&
        begins_folded(fw::slot(c, connection::kSubshell), subshell) &&
        begins_folded(fw::slot(c, connection::kElectron), electron)) {
      fw::set_sysmem(mem::kSelectedConnection, rt::Value(i));
      return rt::Value(true);
    }
  }
  return rt::Value(false);
}

// Without a selected connection (none yet, or after a level-1 disconnect)
// there is nobody to address: nothing happens.
void QV_CCONNECT() {
  double selected = fw::sysmem(mem::kSelectedConnection).number();
  if (selected < 1 || selected > fw::table_size(fw::global::kConnections)) return;
  rt::Value c = fw::table_at(fw::global::kConnections, static_cast<size_t>(selected));
  // The common start: the targets, and this server as the peer.
  fw::set_sysmem(mem::kTargetNames, fw::slot(c, connection::kTargets));
  fw::set_sysmem(mem::kPeerName, fw::server_slot(srv::kName));
  fw::set_sysmem(mem::kPeerType, fw::server_slot(srv::kTypeName));
  fw::set_sysmem(mem::kPeerEigenvalue, fw::server_slot(srv::kEigenvalue));
  if (at_level_2()) send_at_level_2(Request::Connect, rt::Value());
  else connect_in_process();
}

rt::Value QV_CSV(const rt::Value& value) {
  if (!QV_CONACC().is_true()) return rt::Value(false);
  if (at_level_2()) send_at_level_2(Request::Veto, value);
  else veto_in_process(value);
  return rt::Value();
}

rt::Value QV_CSD(const rt::Value& value) {
  if (!QV_CONACC().is_true()) return rt::Value(false);
  if (at_level_2()) send_at_level_2(Request::Data, value);
  else data_in_process(value);
  return rt::Value();
}

// Level 1 only forgets the selection and the targets; nothing is sent.
void QV_CDISCONNECT() {
  if (at_level_2()) {
    send_at_level_2(Request::Disconnect, rt::Value());
    return;
  }
  fw::set_sysmem(mem::kSelectedConnection, rt::Value(0));
  fw::set_sysmem(mem::kTargetNames, rt::Value::array());
}

rt::Value QV_CONACC() {
  if (at_level_2()) return rt::Value(true);
  return fw::server_slot(srv::kConnectionAccepted);
}

}  // namespace msg
}  // namespace fw
