// Inputs the fuzz target found worth keeping (fixtures/fuzz/*.bin, in the fuzz
// target's layout) run through the same reading and writing paths: none may
// crash or read out of bounds (the host build runs under the sanitizers).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/table/table.h"
#include "tests/platform/table/exercise.h"
#include "tests/platform/table/test_support.h"

namespace {

TEST(FuzzRegression, KeptInputsRunClean) {
  table_test::TempDir dir;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(table_test::fixture_path("fuzz"))) {
    std::string bytes = table_test::read_bytes(entry.path().string());
    std::string dbf = table_test::write_fuzz_files(dir.file("case"), reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   bytes.size());
    table_test::exercise_table(dbf);
    EXPECT_FALSE(table::is_open()) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

}  // namespace
