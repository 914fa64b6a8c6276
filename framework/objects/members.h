#pragma once
// The members of one class level, read afresh from the data store and the
// code model at every call.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace fw {

// Every occurrence of the separator ends a part; empty parts count, and an
// empty text is one empty part.
std::vector<std::string> split_parts(std::string_view text, char separator);

// The names of the variable electrons of the current server in the subshell
// named by "atom:shell:subshell", in table order.
std::vector<std::string> attribute_names(const rt::Value& location);
// The names of the resistances of the current server in the branch named by
// "circuit\branch", in table order.
std::vector<std::string> method_names(const rt::Value& location);

}  // namespace fw
