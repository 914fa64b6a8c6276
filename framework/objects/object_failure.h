#pragma once
// The object layer's failures: a console text, then the end of the program.
// The caller never gets control back.
#include <string_view>

#include "platform/runtime/value.h"

namespace fw {

[[noreturn]] void fail_class_not_found();
[[noreturn]] void fail_object_not_found();
[[noreturn]] void fail_mother_class(const rt::Value& parent_name);
[[noreturn]] void fail_method(std::string_view member);
[[noreturn]] void fail_attribute(std::string_view part);
// A class location that cannot name a subshell or a branch.
[[noreturn]] void fail_location(const rt::Value& location);

}  // namespace fw
