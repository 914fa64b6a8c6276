// Level 1: the targets are servers of this process. A request switches the
// current server to each target, runs its receive veto at once and switches
// back, so a request may be made from inside another server's veto code.
#include <optional>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/names.h"
#include "framework/messaging/records.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/slots.h"

namespace fw {
namespace msg {

namespace {

using ServerMatch = bool (*)(const rt::Value& server_name, const rt::Value& target);

bool connect_match(const rt::Value& server_name, const rt::Value& target) {
  return same_trimmed_folded(server_name, target);
}

// The server's name begins with the target name; nothing trimmed.
bool request_match(const rt::Value& server_name, const rt::Value& target) {
  return begins_folded(server_name, target);
}

std::optional<size_t> find_server(const rt::Value& target, ServerMatch match) {
  size_t n = fw::table_size(fw::global::kServers);
  for (size_t i = 1; i <= n; ++i)
    if (match(fw::slot(fw::table_at(fw::global::kServers, i), srv::kName), target)) return i;
  return std::nullopt;
}

// Runs the step with the target as the current server, then the current
// server as it was.
template <typename Step>
void as_server(size_t index, Step step) {
  rt::Value saved = fw::current_server_index();
  fw::set_current_server(rt::Value(index));
  step();
  fw::set_current_server(saved);
}

// Every target in list order; a name that finds no server is skipped. The
// list is read as the pass begins.
template <typename Step>
void each_target(ServerMatch match, Step step) {
  rt::Value targets = target_names();
  if (!targets.is_array()) return;
  rt::ValueList names = targets.items();
  for (const rt::Value& name : names)
    if (auto index = find_server(name, match)) as_server(*index, step);
}

// What a found target does: its slots as the request says, then its
// receive veto, looked up afresh.
void receive(Request request, const rt::Value* veto_name) {
  set_request_type(request);
  if (veto_name) fw::set_server_slot(srv::kReceivedVetoName, *veto_name);
  rt::Value v = last_veto_named(fw::server_slot(srv::kReceiveVeto));
  if (v.is_array()) run_veto(v);
}

}  // namespace

void connect_in_process() {
  each_target(connect_match, [] { receive(Request::Connect, nullptr); });
}

// First every target's receive veto, then every target's veto named by the value.
void veto_in_process(const rt::Value& value) {
  each_target(request_match, [&] { receive(Request::Veto, &value); });
  each_target(request_match, [&] {
    rt::Value v = last_veto_named(value);
    if (v.is_array()) run_veto(v);
  });
}

// The receive vetoes run before the value is delivered.
void data_in_process(const rt::Value& value) {
  each_target(request_match, [] { receive(Request::Data, nullptr); });
  each_target(request_match, [&] { deliver_data(value); });
}

}  // namespace msg
}  // namespace fw
