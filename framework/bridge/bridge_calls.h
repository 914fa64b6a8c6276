#pragma once
// The bridge calls the framework's operations by name, with arguments by
// position, as the framework's programs do.
#include <initializer_list>
#include <string_view>

#include "platform/runtime/procedures.h"

namespace fw {

inline rt::Value call(std::string_view name, std::initializer_list<rt::Value> args = {}) {
  return rt::call(name, rt::Args(args));
}

}  // namespace fw
