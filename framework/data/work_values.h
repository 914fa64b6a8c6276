#pragma once
// Work values that an operation keeps in named globals (MYMAX, T, X, Y, P1).
// Setting one assigns a variable of that name that the caller can see; when
// there is none, the value is made for the operation's call only and is gone
// when the WorkValues of that call ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/callstack.h"
#include "platform/runtime/value.h"

namespace fw {

class WorkValues {
 public:
  // operation names the call level the values live in when no call is
  // active (a call from C++ outside every procedure).
  explicit WorkValues(std::string_view operation);
  ~WorkValues();
  WorkValues(const WorkValues&) = delete;
  WorkValues& operator=(const WorkValues&) = delete;

  void set(std::string_view name, rt::Value v);

 private:
  std::optional<rt::FrameGuard> m_own_frame;
  std::vector<std::string> m_made;  // variable keys this call created
};

}  // namespace fw
