#pragma once
#include "platform/runtime/value.h"

namespace fw {
namespace msg {

// The shared server table's row for a server created at message level 2.
void register_server(const rt::Value& name, const rt::Value& type_name, const rt::Value& eigenvalue);

}  // namespace msg
}  // namespace fw
