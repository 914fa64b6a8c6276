#pragma once
// Waiting for another process's sign: every such wait has a bound of its own,
// so that a test whose helper never answers fails by itself instead of
// hanging until ctest ends it.
#include <chrono>
#include <filesystem>

namespace test_support {

// True once the file exists; false when the bound ran out first.
bool wait_for_file(const std::filesystem::path& path, std::chrono::seconds bound = std::chrono::seconds(60));

}  // namespace test_support
