#pragma once
// Steps that the circuit runtime runs at fixed points but that belong to a
// layer above it: the service step of every firing pass and the registration
// of a new server in the shared server table (messaging). The layer installs
// them when it is installed; until then they do nothing. They are run as the
// runtime's other steps are, by a direct call that pushes no call level.
#include "platform/runtime/value.h"

namespace fw {

using ServiceStep = void (*)();
using ServerRegistration = void (*)(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue);

void set_service_step(ServiceStep step);
void set_server_registration(ServerRegistration step);

void run_service_step();
void run_server_registration(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue);

}  // namespace fw
