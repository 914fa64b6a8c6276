#pragma once
// The messaging layer's steps that the circuit runtime calls: the service
// step of every firing pass and the registration of a new server in the
// shared server table.
#include "platform/runtime/value.h"

namespace fw {

// One service step for the current server: at most one new row of the shared
// message table is served.
void QV_CVSER();

// Called by QV_NEWSERVER at message level 2, after the new server was made current.
void register_server_in_shared_table(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue);

}  // namespace fw
