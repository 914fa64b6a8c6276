// System events: 23 numbered handler lists; raising an event runs the
// handlers of the current network, each under the server that registered it.
#include <array>
#include <string_view>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/runtime/compare.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"

namespace fw {

namespace {

// The fixed handler address of each event, 1 to 23; the letter case of the
// three groups differs and is kept.
constexpr std::array<std::string_view, kSystemEventCount> kEventAddresses = {
    "Circuits\\networks_data_events\\Atoms_Events\\atom_open",
    "Circuits\\networks_data_events\\Atoms_Events\\atom_close",
    "Circuits\\networks_data_events\\Shells_Events\\shell_open",
    "Circuits\\networks_data_events\\Shells_Events\\shell_close",
    "Circuits\\networks_data_events\\SubShells_Events\\subshell_open",
    "Circuits\\networks_data_events\\SubShells_Events\\subshell_close",
    "Circuits\\networks_data_events\\SubShells_Events\\electron_add",
    "Circuits\\networks_data_events\\SubShells_Events\\electron_delete",
    "Circuits\\networks_data_events\\SubShells_Events\\electron_read",
    "Circuits\\networks_data_events\\SubShells_Events\\electron_change",
    "Circuits\\networks_data_events\\Vessels_Events\\vessel_open",
    "Circuits\\networks_data_events\\Vessels_Events\\vessel_close",
    "Circuits\\networks_data_events\\Reactions_Events\\Reaction_open",
    "Circuits\\networks_data_events\\Reactions_Events\\Reaction_close",
    "Circuits\\networks_Code_events\\Circuit_Events\\Circuit_Start",
    "Circuits\\networks_Code_events\\Circuit_Events\\Circuit_end",
    "Circuits\\networks_Code_events\\Branch_Events\\Branch_Start",
    "Circuits\\networks_Code_events\\Branch_Events\\Branch_end",
    "Circuits\\networks_Code_events\\Resistances_Events\\Resistance_Start",
    "Circuits\\networks_Code_events\\Resistances_Events\\Resistance_end",
    "Circuits\\networks_veto_events\\Veto_Events\\Veto_request",
    "Circuits\\networks_veto_events\\Veto_Events\\Veto_accepted",
    "Circuits\\networks_veto_events\\Veto_Events\\Veto_refused",
};

// The handler list of an event number; an event outside 1 to 23 raises the
// argument error and gives null, so no list is touched.
rt::Value event_list(const rt::Value& event, std::string_view operation) {
  if (!event.is_number() || event.number() < 1 || event.number() > kSystemEventCount ||
      event.number() != static_cast<int>(event.number())) {
    rt::argument_error(operation, {event});
    return rt::Value();
  }
  return table_at(global::kSystemEvents, static_cast<size_t>(event.number()));
}

// The events a server of a kind registers for: the data store's, the code
// model's and the vetoes'.
struct EventRange {
  int first;
  int last;
};
constexpr EventRange kDataEvents{1, 14};
constexpr EventRange kCodeEvents{15, 20};
constexpr EventRange kVetoEvents{21, 23};
static_assert(kCodeEvents.first == kDataEvents.last + 1 && kVetoEvents.first == kCodeEvents.last + 1 &&
              kVetoEvents.last == kSystemEventCount);

void register_events(EventRange range) {
  for (int event = range.first; event <= range.last; ++event)
    QV_SYSADD(rt::Value(event), rt::Value(kEventAddresses[event - 1]), QV_SERTYPE(), sysmem(mem::kNetworkName));
}

}  // namespace

void QV_SRDATA() { register_events(kDataEvents); }
void QV_SRCODE() { register_events(kCodeEvents); }
void QV_SRVETO() { register_events(kVetoEvents); }

void QV_SYSADD(const rt::Value& event, const rt::Value& address, const rt::Value& server_type,
               const rt::Value& network) {
  rt::Value list = event_list(event, "QV_SYSADD");
  if (list.is_array())
    list.items().push_back(rt::Value::array({address, server_type, network, current_server_index()}));
}

// Removes every handler whose address and network begin with the given ones
// (ordinary equality: an empty text matches all) and whose server type is
// the one given; the others keep their order.
void QV_SYSDEL(const rt::Value& event, const rt::Value& address, const rt::Value& server_type,
               const rt::Value& network) {
  rt::Value list = event_list(event, "QV_SYSDEL");
  if (!list.is_array()) return;
  rt::ValueList kept;
  for (const rt::Value& h : list.items()) {
    bool match = rt::equal(slot(h, handler::kAddress), address) && rt::equal(slot(h, handler::kServerType), server_type) &&
                 rt::equal(slot(h, handler::kNetwork), network);
    if (!match) kept.push_back(h);
  }
  list.items() = std::move(kept);
}

// The continue flag is set back to true after every handler, so the result
// is the flag as the last handler that ran left it; true when none ran.
rt::Value QV_SYSRUN(const rt::Value& event) {
  bool result = true;
  // With events off nothing runs, and the event's list is not looked at.
  if (!sysmem(mem::kEventsOn).is_true()) return rt::Value(result);
  std::string net = folded(QV_GETNETNAME());
  rt::Value list = event_list(event, "QV_SYSRUN");
  if (!list.is_array()) return rt::Value(result);
  for (size_t i = 0; i < list.items().size(); ++i) {
    rt::Value h = list.items()[i];
    if (folded(slot(h, handler::kNetwork)) != net) continue;
    rt::Value caller = current_server_index();
    set_current_server(slot(h, handler::kServer));
    QV_CALLR(slot(h, handler::kAddress));
    set_current_server(caller);
    result = sysmem(mem::kRunFlag).is_true();
    set_sysmem(mem::kRunFlag, rt::Value(true));
  }
  return rt::Value(result);
}

void QV_SYSON() { set_sysmem(mem::kEventsOn, rt::Value(true)); }
void QV_SYSOFF() { set_sysmem(mem::kEventsOn, rt::Value(false)); }
rt::Value QV_SYSSTATUS() { return sysmem(mem::kEventsOn); }
void QV_SFON() { set_sysmem(mem::kRunFlag, rt::Value(true)); }
void QV_SFOFF() { set_sysmem(mem::kRunFlag, rt::Value(false)); }

}  // namespace fw
