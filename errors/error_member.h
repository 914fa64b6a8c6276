#pragma once
// Reads a member of an error object by name; empty when the value is no
// object or has no such member.
#include <string_view>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace errors {

inline rt::Value error_member(const rt::Value& error, std::string_view name) {
  rt::Value v;
  if (error.is_object() && error.object()) error.object()->get(name, v);
  return v;
}

}  // namespace errors
