// The receiving side: receive veto and input channel, what arrived and from
// whom, accepting or refusing a connect, and the input channel's data.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/subshells.h"
#include "framework/messaging/message_rows.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/shared_table.h"
#include "framework/messaging/slots.h"
#include "platform/table/table.h"

namespace fw {
namespace msg {

namespace {

// Level 1: the requester is the first server whose name begins with the peer
// name (case-folded); its send permission becomes the answer.
enum class Answer { Accept, Refuse };

void answer_in_process(Answer answer) {
  bool accept = answer == Answer::Accept;
  rt::Value peer = fw::sysmem(mem::kPeerName);
  size_t n = fw::table_size(fw::global::kServers);
  for (size_t i = 1; i <= n; ++i) {
    rt::Value s = fw::table_at(fw::global::kServers, i);
    if (begins_folded(fw::slot(s, srv::kName), peer)) {
      fw::set_slot(s, srv::kConnectionAccepted, rt::Value(accept));
      return;
    }
  }
}

// Level 2: the answer field of the pending connect row. With no connect row
// pending (slot 28 is 0) there is nothing to answer and the table is not
// opened.
// An accept records the connection here whether or not the row could be
// locked.
void answer_through_table(Answer answer) {
  bool accept = answer == Answer::Accept;
  double pending = fw::server_slot(srv::kPendingConnectRow).number();
  if (pending < 1) return;
  SharedTableScope shared(kMessageTable);  // closing releases the record lock
  if (!shared.is_open()) return;
  long row = static_cast<long>(pending);
  table::go_to(row);
  if (lock_row()) {
    table::field_set(message_row::kAnswer, rt::Value(accept ? message_row::kAccepted : message_row::kNotAccepted));
    table::commit();
  }
  if (accept) {
    rt::Value accepted = fw::server_slot(srv::kAcceptedConnectRows);
    if (accepted.is_array()) accepted.items().push_back(rt::Value(row));
    fw::set_server_slot(srv::kCurrentConnectRow, rt::Value(row));
    fw::set_sysmem(mem::kTargetNames, rt::Value::array({table::field_get(message_row::kSender)}));
  }
}

void give_answer(Answer answer) {
  if (at_level_2()) answer_through_table(answer);
  else answer_in_process(answer);
}

}  // namespace

void QV_SICH(const rt::Value& name) { fw::set_server_slot(srv::kInputChannel, name); }
void QV_RECVETO(const rt::Value& name) { fw::set_server_slot(srv::kReceiveVeto, name); }
void QV_SENVETO(const rt::Value& name) { fw::set_server_slot(srv::kSendVeto, name); }

rt::Value QV_GSSNAME() { return fw::sysmem(mem::kPeerName); }
rt::Value QV_GSSTYPE() { return fw::sysmem(mem::kPeerType); }
rt::Value QV_GSSEV() { return fw::sysmem(mem::kPeerEigenvalue); }

rt::Value QV_RTCON() { return rt::Value(request_type_is(Request::Connect)); }
rt::Value QV_RTSD() { return rt::Value(request_type_is(Request::Data)); }
rt::Value QV_RTSV() { return rt::Value(request_type_is(Request::Veto)); }
rt::Value QV_RVNAME() { return fw::server_slot(srv::kReceivedVetoName); }

void QV_ACCCON() { give_answer(Answer::Accept); }
void QV_REFCON() { give_answer(Answer::Refuse); }

// The channel's subshell becomes the selection of the data store and is
// loaded; its electrons, the received data blocks among them, are then the
// element domain.
rt::Value QV_OPCH(const rt::Value& name) {
  size_t n = fw::table_size(fw::global::kChannels);
  for (size_t i = 1; i <= n; ++i) {
    rt::Value c = fw::table_at(fw::global::kChannels, i);
    if (!fw::owned_by_current(c) || !begins_folded(fw::slot(c, channel::kName), name)) continue;
    fw::QV_SELECT(rt::Value(fw::selection_kind::kAtom), fw::slot(c, channel::kAtom));
    fw::QV_SELECT(rt::Value(fw::selection_kind::kShell), fw::slot(c, channel::kShell));
    fw::QV_SELECT(rt::Value(fw::selection_kind::kSubshell), fw::slot(c, channel::kSubshell));
    fw::QV_LOADSUBSHELL();
    return rt::Value(true);
  }
  return rt::Value(false);
}

void QV_CLOSECH() { fw::QV_UPLOADSUBSHELL(); }
void QV_CLEARCH() { fw::QV_DAAE(); }

}  // namespace msg
}  // namespace fw
