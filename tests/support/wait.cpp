/*
 * Polls for a file until a steady-clock deadline, which changes to the system time cannot move.
 */
#include "tests/support/wait.h"

#include <thread>

namespace test_support {

bool wait_for_file(const std::filesystem::path& path, std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  // Existence is tested first, so a zero bound still looks once.
  while (!std::filesystem::exists(path)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace test_support
