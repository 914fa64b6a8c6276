// Received data: a data-block electron in the subshell of the receiving
// server's input channel.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/data/subshell_lookup.h"
#include "framework/messaging/names.h"
#include "framework/messaging/requests.h"
#include "framework/messaging/slots.h"

namespace fw {
namespace msg {

namespace {

// Names case-folded, ordinary equality, nothing trimmed; a name that is no
// text matches nothing.
constexpr NameRule kChannelName{Equality::Ordinary, Trim::No, NotText::MatchesNothing};
constexpr SubshellRule kChannelRule{kChannelName, kChannelName, kChannelName, Servers::Every};

}  // namespace

// The channel's names resolve to ids as any subshell's do: the first atom of
// any server, a shell of that atom, a subshell of that atom and shell; an id
// that cannot be resolved stays empty.
void deliver_data(const rt::Value& value) {
  rt::Value input = fw::server_slot(fw::srv::kInputChannel);
  rt::Value ch = fw::first_where(fw::global::kChannels, [&](const rt::Value& c) {
    return fw::owned_by_current(c) && begins_folded(fw::slot(c, channel::kName), input);
  });
  if (!ch.is_array()) return;
  SubshellIds ids = resolve_subshell(fw::slot(ch, channel::kAtom), fw::slot(ch, channel::kShell),
                                     fw::slot(ch, channel::kSubshell), kChannelRule);
  rt::Value id = fw::next_id(fw::srv::kLastElectronId);
  fw::table_append(fw::global::kElectrons,
                   rt::Value::array({fw::current_server_index(), ids.atom, ids.shell, ids.subshell, id,
                                     rt::Value(fw::electron::kDataBlock), rt::Value("DATA_BLOCK"), value}));
}

}  // namespace msg
}  // namespace fw
