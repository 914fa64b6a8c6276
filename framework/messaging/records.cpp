// Vetoes, channels and connections: their constructors and setters, and what
// the shared constructors add in the message modes.
#include "framework/messaging/records.h"

#include "framework/core/framework.h"
#include "framework/core/mode_flags.h"
#include "framework/core/report.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "framework/messaging/modes.h"
#include "framework/messaging/names.h"
#include "framework/messaging/slots.h"

namespace fw {
namespace msg {

using fw::global::kChannels;
using fw::global::kConnections;
using fw::global::kVetoes;

namespace {

bool in_mode(int wanted) { return fw::flag_number(fw::global::kFlag3) == wanted; }

// The write goes through the array value that the lookup returned, and relies on that value
// sharing its storage with the table's record.
void set_current(std::string_view table, int n, const rt::Value& v) {
  rt::Value r = current_record_of(table);
  if (r.is_array()) fw::set_slot(r, n, v);
}

// A new record of n slots in the table: server, id (the server's counter in
// that slot raised by one), name, the rest as given.
rt::Value append_new(std::string_view table, int counter_slot, int n, const rt::Value& name, const rt::Value& rest) {
  rt::ValueList s(static_cast<size_t>(n), rest);
  s[0] = fw::current_server_index();
  s[1] = next_id(counter_slot);
  s[2] = name;
  rt::Value r = rt::Value::array(std::move(s));
  fw::table_append(table, r);
  return r;
}

}  // namespace

rt::Value current_record_of(std::string_view table) {
  rt::ArrayRef t = fw::table_of(table);
  if (!t) return rt::Value();
  // The test comes before the decrement, so the unsigned index does not wrap: three entries are
  // visited as 2, 1, 0, and an empty table skips the loop.
  for (size_t i = t->size(); i-- > 0;)
    if (fw::owned_by_current((*t)[i])) return (*t)[i];
  return rt::Value();
}

rt::Value last_veto_named(const rt::Value& wanted) {
  rt::Value found;
  size_t n = fw::table_size(kVetoes);
  for (size_t i = 1; i <= n; ++i) {
    rt::Value v = fw::table_at(kVetoes, i);
    if (fw::owned_by_current(v) && begins_folded(fw::slot(v, veto::kName), wanted)) found = v;
  }
  return found;
}

void run_veto(const rt::Value& v) {
  rt::Value c = fw::slot(v, veto::kCircuit), b = fw::slot(v, veto::kBranch), r = fw::slot(v, veto::kResistance);
  // name_veto sets the three names one at a time, so a veto can be partly named when it is run. An
  // empty text counts as set.
  if (!c.is_text() || !b.is_text() || !r.is_text()) return;
  fw::QV_CALLR(rt::Value("Circuits\\" + c.text() + "\\" + b.text() + "\\" + r.text()));
}

// Type and names stay unset (the empty value) until a setter writes them.
void QV_NEWVETO(const rt::Value& name) {
  if (!in_mode(mode::kVetoAndChannel)) return;
  rt::Value v = append_new(kVetoes, fw::srv::kLastVetoId, veto::kSlots, name, rt::Value());
  fw::report(" Creating New VETO...", {{" VETO NAME       : ", name}, {" VETO ID         : ", fw::slot(v, veto::kId)}});
}

void QV_VTYPE(const rt::Value& type) {
  if (in_mode(mode::kVetoAndChannel)) set_current(kVetoes, veto::kType, type);
}

void QV_NEWCHANNEL(const rt::Value& name) {
  if (!in_mode(mode::kVetoAndChannel)) return;
  rt::Value c = append_new(kChannels, fw::srv::kLastChannelId, channel::kSlots, name, rt::Value());
  fw::report(" Creating New CHANNEL...",
             {{" CHANNEL NAME       : ", name}, {" CHANNEL ID         : ", fw::slot(c, channel::kId)}});
}

void QV_CHTYPE(const rt::Value& type) {
  if (in_mode(mode::kVetoAndChannel)) set_current(kChannels, channel::kType, type);
}

// Slots 4-12 start at 0 (not set), the target list empty.
void QV_NEWCONNECTION(const rt::Value& name) {
  if (!in_mode(mode::kConnection)) return;
  rt::Value r = append_new(kConnections, fw::srv::kLastConnectionId, connection::kSlots, name, rt::Value(0));
  fw::set_slot(r, connection::kTargets, rt::Value::array());
  fw::report(" Creating New CONNECTION...",
             {{" CONNECTION NAME       : ", name}, {" CONNECTION ID         : ", fw::slot(r, connection::kId)}});
}

void QV_CONTYPE(const rt::Value& type) {
  if (in_mode(mode::kConnection)) set_current(kConnections, connection::kType, type);
}

// k from 1 to 8; any other k writes nothing (slot 13 is the target list).
void QV_CONSET(const rt::Value& value, const rt::Value& k) {
  if (!in_mode(mode::kConnection) || !k.is_number()) return;
  double n = k.number();
  if (n < 1 || n > 8 || n != static_cast<int>(n)) return;
  set_current(kConnections, connection::kType + static_cast<int>(n), value);
}

void QV_CONSERVER(const rt::Value& server) {
  if (!in_mode(mode::kConnection)) return;
  rt::Value r = current_record_of(kConnections);
  if (!r.is_array()) return;
  rt::Value targets = fw::slot(r, connection::kTargets);
  if (targets.is_array()) targets.items().push_back(server);
}

namespace {

// Used as an offset from the atom's slot, so atom, shell and subshell must stay adjacent and in
// this order in the channel and connection records.
int level_of(SubshellName which) { return which == SubshellName::Atom ? 0 : which == SubshellName::Shell ? 1 : 2; }

}  // namespace

void name_veto(VetoName which, const rt::Value& name) {
  int n = which == VetoName::Circuit ? veto::kCircuit : which == VetoName::Branch ? veto::kBranch : veto::kResistance;
  set_current(kVetoes, n, name);
}

void name_channel(SubshellName which, const rt::Value& name) {
  set_current(kChannels, channel::kAtom + level_of(which), name);
}

void name_connection(SubshellName which, const rt::Value& name) {
  // Converts the slot back to a k of 5, 6 or 7, so that QV_CONSET applies its mode test; name_veto
  // and name_channel make no such test themselves.
  QV_CONSET(name, rt::Value(connection::kAtom - connection::kType + level_of(which)));
}

}  // namespace msg
}  // namespace fw
