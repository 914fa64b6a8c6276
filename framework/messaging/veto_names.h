#pragma once
// What the shared constructors add in the message modes: in veto-and-channel
// mode (QV_FLAG3 = 3) the code constructors name the current veto's
// resistance and the data constructors the current channel's subshell; in
// connection mode (4) the data constructors name the current connection's
// subshell (QV_CONSET with 5, 6, 7).
#include "platform/runtime/value.h"

namespace fw {

enum class VetoName { Circuit, Branch, Resistance };

// Sets that name of the veto the current server created last; nothing when
// it has created none.
void fill_current_veto(VetoName which, const rt::Value& name);

}  // namespace fw

namespace msg {

enum class SubshellName { Atom, Shell, Subshell };

// The mode part of QV_NEWATOM, QV_NEWSHELL and QV_NEWSUBSHELL: by QV_FLAG3,
// the current channel's (3) or connection's (4) name of that level; nothing
// in any other mode.
void name_subshell_part(SubshellName which, const rt::Value& name);

}  // namespace msg
