#pragma once
// What the shared code constructors define in code-creation mode
// (QV_FLAG3 = 2): circuits, branches and resistances of the current server.
// The constructors themselves (QV_NEWCIRCUIT, QV_NEWBRANCH, QV_NRESIS,
// QV_MRESIS) choose by the mode flags which layer's part runs; these are the
// circuit runtime's parts.
#include "framework/core/mode_flags.h"
#include "platform/runtime/value.h"

namespace fw {

// A new circuit {server, id, name, "", "OFF"}, and its report.
void define_circuit(const rt::Value& name);
// A new branch of the circuit the server created last, and its report.
void define_branch(const rt::Value& name);
// A new resistance of the branch the server created last, and its report.
void define_resistance(const rt::Value& name);
// The main resistance of the current circuit (nothing when there is none).
void set_main_resistance(const rt::Value& address);

}  // namespace fw
