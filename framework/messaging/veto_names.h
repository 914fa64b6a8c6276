#pragma once
// Veto mode (QV_FLAG3 = 3) of the shared code constructors: they fill the
// names of the current veto's resistance instead of defining code.
#include "platform/runtime/value.h"

namespace fw {

enum class VetoName { Circuit, Branch, Resistance };

// Sets that name of the veto the current server created last; nothing when
// it has created none.
void fill_current_veto(VetoName which, const rt::Value& name);

}  // namespace fw
