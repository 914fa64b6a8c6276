#include <windows.h>

#include "platform/runtime/stack_floor.h"

namespace rt {

// The stack is one reservation: its base is the lowest address (the last
// pages of it are the guard that ends the process).
const char* stack_floor() {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(&info, &info, sizeof info) == 0) return nullptr;
  return static_cast<const char*>(info.AllocationBase);
}

}  // namespace rt
