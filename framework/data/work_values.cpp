#include "framework/data/work_values.h"

#include "platform/runtime/variables.h"

namespace fw {

WorkValues::WorkValues(std::string_view operation, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (!rt::var_exists(name)) m_made.push_back(rt::variable_key(name));
  // A value made for the call is a private of the call's own level; a call
  // from outside every procedure gets a level for its values.
  if (!m_made.empty() && rt::call_depth() == 0) m_frame.emplace(operation);
  m_depth = rt::call_depth();
  for (const std::string& key : m_made) rt::private_define(key, rt::Value());
}

WorkValues::~WorkValues() {
  if (m_frame || m_made.empty() || rt::call_depth() != m_depth) return;
  // A direct call from C++ inside a procedure leaves nothing in the caller's level.
  if (rt::Frame* f = rt::frame_at(0))
    for (const std::string& key : m_made) f->privates.erase(key);
}

void WorkValues::set(std::string_view name, rt::Value v) { rt::var_set(name, std::move(v)); }

}  // namespace fw
