#include "framework/data/work_values.h"

#include <algorithm>

#include "platform/runtime/variables.h"

namespace fw {

WorkValues::WorkValues(std::string_view operation) {
  // Without an active call a value made here would be a public one that
  // outlives the operation: give it a level of its own.
  if (rt::call_depth() == 0) m_own_frame.emplace(operation);
}

WorkValues::~WorkValues() {
  // The values made live in the innermost level, which is the operation's
  // own when it was called by name, else its caller's: remove them there.
  for (const std::string& key : m_made) rt::private_remove(key);
}

void WorkValues::set(std::string_view name, rt::Value v) {
  std::string key = rt::variable_key(name);
  if (rt::var_exists(name)) {
    rt::var_set(name, std::move(v));
    return;
  }
  rt::private_define(name, std::move(v));
  if (std::find(m_made.begin(), m_made.end(), key) == m_made.end()) m_made.push_back(std::move(key));
}

}  // namespace fw
