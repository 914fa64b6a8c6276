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
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/records.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/shared_table.h"
#include "framework/slots.h"
#include "framework/state.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace msg {

namespace mem = fw::mem;
namespace srv = fw::srv;
namespace veto = fw::veto;

namespace {

// A field names this server when, trimmed and case-folded, it begins with
// the server's name, trimmed and case-folded.
bool names_this_server(std::string_view field) {
  return begins_trimmed_folded(table::field_get(field), fw::server_slot(srv::kName));
}

bool op_code_is(char digit) {
  rt::Value op = table::field_get("OP_CODE");
  return op.is_text() && !op.text().empty() && op.text()[0] == digit;
}

// A row still blank is waited for as the shared tables' protocol has it (shared_table.h (5)).
bool blank(const rt::Value& field) { return !field.is_text() || rt::trim(field.text()).empty(); }

bool row_written() {
  if (!blank(table::field_get("OP_CODE")) && !blank(table::field_get("QV_R4"))) return true;
  if (!lock_row()) return false;
  table::unlock_all();
  return true;
}

rt::Value connection_of_row() { return rt::Value(number_of(table::field_get("QV_R4"))); }

// Closes the table, runs the veto, opens the table again at the row.
void run_veto_beside_table(const rt::Value& v, long row) {
  QV_CVFILE();
  run_veto(v);
  open_shared(kMessageTable);
  if (table::is_open()) table::go_to(row);
}

// Every veto of the current server named exactly like its receive veto
// (trimmed, case-folded), in table order, each with the request type set.
// The table length is read afresh, as a veto may define another.
template <typename Each>
void each_receive_veto(Each each) {
  rt::Value wanted = fw::server_slot(srv::kReceiveVeto);
  for (size_t i = 1; i <= fw::table_size(fw::global::kVetoes); ++i) {
    rt::Value v = fw::table_at(fw::global::kVetoes, i);
    if (fw::owned_by_current(v) && same_trimmed_folded(fw::slot(v, veto::kName), wanted)) each(v);
  }
}

// 7. A connect: the row's peer values and number; the receive veto answers it
//    (QV_ACCCON, QV_REFCON reopen the table at the pending row).
void serve_connect(long row) {
  fw::set_sysmem(mem::kPeerName, table::field_get("QV_R1"));
  fw::set_sysmem(mem::kPeerType, table::field_get("QV_R2"));
  fw::set_sysmem(mem::kPeerEigenvalue, table::field_get("QV_R3"));
  fw::set_server_slot(srv::kPendingConnectRow, rt::Value(row));
  each_receive_veto([](const rt::Value& v) {
    fw::set_server_slot(srv::kRequestType, rt::Value(1));
    QV_CVFILE();
    run_veto(v);
  });
  QV_CVFILE();
}

// 8.1, 9.1: answers go back to the sender on this connection.
void take_sender(const rt::Value& connection) {
  fw::set_server_slot(srv::kCurrentConnectRow, connection);
  fw::set_sysmem(mem::kTargetNames, rt::Value::array({table::field_get("QV_R1")}));
}

void first_pass(double request_type, long row) {
  each_receive_veto([&](const rt::Value& v) {
    fw::set_server_slot(srv::kRequestType, rt::Value(request_type));
    run_veto_beside_table(v, row);
  });
}

// 8. A veto: the receive vetoes, then the last veto whose name begins with
//    the value; the row is deleted.
void serve_veto(long row, const rt::Value& connection) {
  take_sender(connection);
  first_pass(3, row);
  if (!table::is_open()) {
    QV_CVFILE();
    return;
  }
  rt::Value wanted(rt::trim(table::field_get("QV_R3").text()));
  rt::Value named;
  for (size_t i = 1; i <= fw::table_size(fw::global::kVetoes); ++i) {
    rt::Value v = fw::table_at(fw::global::kVetoes, i);
    if (fw::owned_by_current(v) && begins_folded(fw::slot(v, veto::kName), wanted)) named = v;
  }
  if (named.is_array()) run_veto_beside_table(named, row);
  if (table::is_open()) delete_row();
  QV_CVFILE();
}

// 9. Data: the receive vetoes, then the value (trimmed) into the input
//    channel; the row is deleted.
void serve_data(long row, const rt::Value& connection) {
  take_sender(connection);
  first_pass(2, row);
  if (!table::is_open()) {
    QV_CVFILE();
    return;
  }
  deliver_data(rt::Value(rt::trim(table::field_get("QV_R3").text())));
  delete_row();
  QV_CVFILE();
}

// 10. A disconnect: the connection ends here, and its connect row and the
//     disconnect row are deleted. No veto runs.
void serve_disconnect(const rt::Value& connection) {
  QV_VSL2DFCA(connection);
  delete_row();
  QV_CVFILE();
}

}  // namespace

void QV_CVSER() {
  // 1.-2.
  if (!at_level_2()) return;
  if (!open_shared(kMessageTable)) {
    QV_CVFILE();
    return;
  }
  // 3. The first step only takes the row count.
  rt::Value first = fw::server_slot(srv::kFirstService);
  if (first.is_logical() && first.logical()) {
    fw::set_server_slot(srv::kLastMessageRow, rt::Value(table::record_count()));
    fw::set_server_slot(srv::kFirstService, rt::Value(false));
  }
  // 4.-5. One new row at most.
  double cursor = fw::server_slot(srv::kLastMessageRow).number();
  if (static_cast<double>(table::record_count()) == cursor) {
    QV_CVFILE();
    return;
  }
  long row = static_cast<long>(cursor) + 1;
  table::go_to(row);
  if (!row_written()) {
    QV_CVFILE();
    return;
  }
  fw::set_server_slot(srv::kLastMessageRow, rt::Value(row));
  // 6. The first test that holds decides.
  if (op_code_is('1') && names_this_server("QV_R4")) {
    serve_connect(row);
    return;
  }
  rt::Value connection = connection_of_row();
  bool ours = names_this_server("QV_R2") && QV_VSL2ICA(connection).logical();
  if (ours && op_code_is('2')) serve_veto(row, connection);
  else if (ours && op_code_is('3')) serve_data(row, connection);
  else if (ours && op_code_is('4')) serve_disconnect(connection);
  else QV_CVFILE();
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
