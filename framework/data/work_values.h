#pragma once
// Work values that an operation keeps in named globals while it runs (the
// scan position X, a count Y, a condition text P1 ...). A named global of
// that name that exists is overwritten and keeps the last value; otherwise
// the value is made for the call and is gone when the call returns.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/callstack.h"
#include "platform/runtime/value.h"

namespace fw {

class WorkValues {
 public:
  // `operation` names the call level pushed for the values when the call
  // comes from outside any procedure (a direct call from C++).
  WorkValues(std::string_view operation, std::initializer_list<std::string_view> names);
  ~WorkValues();
  WorkValues(const WorkValues&) = delete;
  WorkValues& operator=(const WorkValues&) = delete;

  void set(std::string_view name, rt::Value v);

 private:
  std::vector<std::string> m_made;  // keys of the values made for this call
  std::optional<rt::FrameGuard> m_frame;
  size_t m_depth = 0;
};

}  // namespace fw
