// libFuzzer target: the header, record and memo parsing (and the writing that
// follows them) on files made of the fuzz input. Built by tools/fuzz-table.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/table/exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string base = "/tmp/lr_table_fuzz_" + std::to_string(getpid());
  std::string dbf = table_test::write_fuzz_files(base, data, size);
  table_test::exercise_table(dbf);
  return 0;
}
