#pragma once
// What the shared constructors add in the message modes (their mode tables
// select the mode, these act on the current server's last record of the
// kind; nothing when it has none):
//   QV_FLAG3 = 3  the code constructors name the current veto's resistance,
//                 the data constructors the current channel's subshell
//   QV_FLAG3 = 4  the data constructors name the current connection's
//                 subshell (QV_CONSET with 5, 6, 7)
#include "platform/runtime/value.h"

namespace fw {
namespace msg {

enum class VetoName { Circuit, Branch, Resistance };
enum class SubshellName { Atom, Shell, Subshell };

void name_veto(VetoName which, const rt::Value& name);
void name_channel(SubshellName which, const rt::Value& name);
void name_connection(SubshellName which, const rt::Value& name);

}  // namespace msg
}  // namespace fw
