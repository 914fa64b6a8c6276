#pragma once
// Reads an expression text into its compiled form.
#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/nodes.h"

namespace expr::detail {

struct ParseResult {
  NodePtr root;        // null after a syntax error
  std::string error;   // what was wrong, for the error object
};

// The whole text must be one expression.
ParseResult parse(std::string_view text);

}  // namespace expr::detail
