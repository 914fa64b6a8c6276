// libFuzzer target: any bytes compiled and evaluated as an expression (see
// expr_input.h). Built and run by tools/fuzz.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/platform/expr/fuzz/expr_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lr_expr_fuzz_XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  expr_fuzz::prepare(pattern);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  expr_fuzz::run(data, size);
  return 0;
}
