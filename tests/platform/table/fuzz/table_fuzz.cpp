// libFuzzer target: the header, record and memo parsing (and the writing that
// follows them) on files made of the fuzz input, in a folder of its own under
// the temporary folder. Built and run by tools/fuzz.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/platform/table/exercise.h"

namespace {
std::string& base() {
  static std::string path;
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (std::filesystem::temp_directory_path() / "lr_table_fuzz_XXXXXX").string();
  if (!mkdtemp(folder.data())) abort();
  base() = folder + "/case";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string dbf = table_test::write_fuzz_files(base(), data, size);
  table_test::exercise_table(dbf);
  return 0;
}
