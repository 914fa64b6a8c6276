// The messaging layer's part of the shared code constructors.
#include "framework/messaging/veto_names.h"

namespace fw {

// The veto records and their slots belong to the messaging layer, which
// fills this in; until it does, veto mode changes nothing.
void fill_current_veto(VetoName, const rt::Value&) {}

}  // namespace fw
