// The service step: on every pass of the firing loop, at most one new row of
// the shared message table is examined for the current server, and served
// when it is addressed to it.
//
// The server's cursor (ServerRecord slot 27) starts at the row count of its
// first step, so rows written before a server first looked are never served
// to it, and it rises by one for every row examined (once the row's writer
// has finished it): a row is examined at
// most once by each server, in record-number order. The table is closed
// while a veto's code runs, so that code can make requests of its own.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/message_rows.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/records.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/shared_table.h"
#include "framework/messaging/slots.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace fw {
namespace msg {

namespace {

// A field names this server when, trimmed and case-folded, it begins with
// the server's name, trimmed and case-folded.
bool names_this_server(std::string_view field) {
  return begins_trimmed_folded(table::field_get(field), fw::server_slot(srv::kName));
}

// A row still blank is waited for as the shared tables' protocol has it (shared_table.h (5)).
bool row_written() {
  if (!fw::blank(table::field_get(message_row::kRequest)) && !fw::blank(table::field_get(message_row::kConnection)))
    return true;
  if (!lock_row()) return false;
  table::unlock_all();
  return true;
}

rt::Value connection_of_row() { return rt::Value(number_of(table::field_get(message_row::kConnection))); }

rt::Value value_of_row() { return rt::Value(rt::trim(table::field_get(message_row::kValue).text())); }

// Closes the table, runs the veto, opens the table again at the row.
void run_veto_beside_table(SharedTableScope& shared, const rt::Value& v, long row) {
  shared.close();
  run_veto(v);
  shared.reopen_at(row);
}

// Every veto of the current server named exactly like its receive veto
// (trimmed, case-folded), in table order, each with the request type set.
// The table length is read afresh, as a veto may define another.
template <typename Each>
void each_receive_veto(Request request, Each each) {
  rt::Value wanted = fw::server_slot(srv::kReceiveVeto);
  for (size_t i = 1; i <= fw::table_size(fw::global::kVetoes); ++i) {
    rt::Value v = fw::table_at(fw::global::kVetoes, i);
    if (!fw::owned_by_current(v) || !same_trimmed_folded(fw::slot(v, veto::kName), wanted)) continue;
    set_request_type(request);
    each(v);
  }
}

// A connect: the row's peer values and number; the receive veto answers it
// (QV_ACCCON, QV_REFCON reopen the table at the pending row).
void serve_connect(SharedTableScope& shared, long row) {
  fw::set_sysmem(mem::kPeerName, table::field_get(message_row::kSender));
  fw::set_sysmem(mem::kPeerType, table::field_get(message_row::kSenderType));
  fw::set_sysmem(mem::kPeerEigenvalue, table::field_get(message_row::kSenderEigenvalue));
  fw::set_server_slot(srv::kPendingConnectRow, rt::Value(row));
  each_receive_veto(Request::Connect, [&](const rt::Value& v) {
    shared.close();
    run_veto(v);
  });
}

// Answers to a veto or data go back to the sender on this connection.
void take_sender(const rt::Value& connection) {
  fw::set_server_slot(srv::kCurrentConnectRow, connection);
  fw::set_sysmem(mem::kTargetNames, rt::Value::array({table::field_get(message_row::kSender)}));
}

void run_receive_vetoes(SharedTableScope& shared, Request request, long row) {
  each_receive_veto(request, [&](const rt::Value& v) { run_veto_beside_table(shared, v, row); });
}

// A veto: the receive vetoes, then the last veto whose name begins with
// the value; the row is deleted.
void serve_veto(SharedTableScope& shared, long row, const rt::Value& connection) {
  take_sender(connection);
  run_receive_vetoes(shared, Request::Veto, row);
  if (!shared.is_open()) return;
  rt::Value named = last_veto_named(value_of_row());
  if (named.is_array()) run_veto_beside_table(shared, named, row);
  if (shared.is_open()) delete_row();
}

// Data: the receive vetoes, then the value (trimmed) into the input
// channel; the row is deleted.
void serve_data(SharedTableScope& shared, long row, const rt::Value& connection) {
  take_sender(connection);
  run_receive_vetoes(shared, Request::Data, row);
  if (!shared.is_open()) return;
  deliver_data(value_of_row());
  delete_row();
}

// A disconnect: the connection ends here, and its connect row and the
// disconnect row are deleted. No veto runs.
void serve_disconnect(const rt::Value& connection) {
  QV_VSL2DFCA(connection);
  delete_row();
}

}  // namespace

// Whatever path it takes, the step ends with the message table closed.
void QV_CVSER() {
  if (!at_level_2()) return;
  SharedTableScope shared(kMessageTable);
  if (!shared.is_open()) return;
  // The first step only takes the row count.
  if (fw::server_slot(srv::kFirstService).is_true()) {
    fw::set_server_slot(srv::kLastMessageRow, rt::Value(table::record_count()));
    fw::set_server_slot(srv::kFirstService, rt::Value(false));
  }
  // One new row at most.
  double cursor = fw::server_slot(srv::kLastMessageRow).number();
  if (static_cast<double>(table::record_count()) == cursor) return;
  long row = static_cast<long>(cursor) + 1;
  table::go_to(row);
  if (!row_written()) return;
  fw::set_server_slot(srv::kLastMessageRow, rt::Value(row));
  // The first test that holds decides.
  std::optional<Request> request = request_of_row(table::field_get(message_row::kRequest));
  if (request == Request::Connect && names_this_server(message_row::kConnectTarget)) {
    serve_connect(shared, row);
    return;
  }
  rt::Value connection = connection_of_row();
  if (!request || !names_this_server(message_row::kTarget) || !QV_VSL2ICA(connection).is_true()) return;
  switch (*request) {
    case Request::Veto: serve_veto(shared, row, connection); break;
    case Request::Data: serve_data(shared, row, connection); break;
    case Request::Disconnect: serve_disconnect(connection); break;
    case Request::Connect: break;
  }
}

rt::Value QV_VSL2ICA(const rt::Value& n) {
  rt::Value accepted = fw::server_slot(srv::kAcceptedConnectRows);
  if (!accepted.is_array()) return rt::Value(false);
  for (const rt::Value& row : accepted.items())
    if (fw::same_number(row, n)) return rt::Value(true);
  return rt::Value(false);
}

// Back on the row that was current afterwards.
void QV_VSL2DFCA(const rt::Value& n) {
  long here = table::record_number();
  rt::Value accepted = fw::server_slot(srv::kAcceptedConnectRows);
  if (accepted.is_array()) {
    rt::ValueList& rows = accepted.items();
    std::erase_if(rows, [&](const rt::Value& r) { return fw::same_number(r, n); });
  }
  table::go_to(static_cast<long>(n.number()));
  delete_row();
  table::go_to(here);
}

}  // namespace msg
}  // namespace fw
