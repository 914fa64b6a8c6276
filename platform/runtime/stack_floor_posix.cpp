/*
 * Reads the lowest stack address from the current thread's attributes; a failure of either query
 * gives null instead of an address.
 */
#include <pthread.h>

#include "platform/runtime/stack_floor.h"

namespace rt {

const char* stack_floor() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return nullptr;
  void* low = nullptr;
  size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  return known ? static_cast<const char*>(low) : nullptr;
}

}  // namespace rt
