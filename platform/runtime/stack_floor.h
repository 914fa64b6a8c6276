#pragma once
// Where the current thread's stack ends: the lowest address it may grow down
// to, as the system tells it (one file per system). Null when it does not.
namespace rt {

const char* stack_floor();

}  // namespace rt
