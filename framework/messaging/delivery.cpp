// Received data: a data-block electron in the subshell of the receiving
// server's input channel.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/messaging/names.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/slots.h"

namespace fw::msg {

namespace {

// The first entry of the table that passes the test; the empty value when none.
template <typename Test>
rt::Value first_in(std::string_view table, Test test) {
  size_t n = fw::table_size(table);
  for (size_t i = 1; i <= n; ++i) {
    rt::Value r = fw::table_at(table, i);
    if (test(r)) return r;
  }
  return rt::Value();
}

// The id of a found record, the empty value for none.
rt::Value id_of(const rt::Value& record, int id_slot) {
  return record.is_array() ? fw::slot(record, id_slot) : rt::Value();
}

}  // namespace

// The channel's names resolve to ids by three searches: the first atom of any
// server, a shell of that atom, a subshell of that atom and shell (names
// case-folded, ordinary equality); an id that cannot be resolved stays empty.
void deliver_data(const rt::Value& value) {
  rt::Value input = fw::server_slot(fw::srv::kInputChannel);
  rt::Value ch = first_in(fw::global::kChannels, [&](const rt::Value& c) {
    return fw::owned_by_current(c) && begins_folded(fw::slot(c, channel::kName), input);
  });
  if (!ch.is_array()) return;

  rt::Value atom_id = id_of(first_in(fw::global::kAtoms, [&](const rt::Value& a) {
    return begins_folded(fw::slot(a, atom::kName), fw::slot(ch, channel::kAtom));
  }), atom::kId);
  rt::Value shell_id;
  if (!atom_id.is_empty())
    shell_id = id_of(first_in(fw::global::kShells, [&](const rt::Value& s) {
      return fw::same_number(fw::slot(s, shell::kAtomId), atom_id) &&
             begins_folded(fw::slot(s, shell::kName), fw::slot(ch, channel::kShell));
    }), shell::kId);
  rt::Value subshell_id;
  if (!shell_id.is_empty())
    subshell_id = id_of(first_in(fw::global::kSubshells, [&](const rt::Value& s) {
      return fw::same_number(fw::slot(s, subshell::kAtomId), atom_id) &&
             fw::same_number(fw::slot(s, subshell::kShellId), shell_id) &&
             begins_folded(fw::slot(s, subshell::kName), fw::slot(ch, channel::kSubshell));
    }), subshell::kId);

  rt::Value id(fw::server_slot(fw::srv::kLastElectronId).number() + 1);
  fw::set_server_slot(fw::srv::kLastElectronId, id);
  fw::table_append(fw::global::kElectrons,
                   rt::Value::array({fw::current_server_index(), atom_id, shell_id, subshell_id, id,
                                     rt::Value(fw::electron::kDataBlock), rt::Value("DATA_BLOCK"), value}));
}

}  // namespace fw::msg
