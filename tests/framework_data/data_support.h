#pragma once
// What the data store's tests share: the framework fixture with code texts
// run in the system's own syntax, and a store built from a short outline.
#include <string>
#include <vector>

#include "platform/runtime/value.h"
#include "tests/framework/framework_support.h"

namespace data_test {

struct DataTest : fw_test::FrameworkTest {
  void SetUp() override;
  // Runs the expressions in turn, as one code text; the last one's value.
  rt::Value eval(const std::string& text);
  // The console's lines since the last clear of the capture.
  std::vector<std::string> console_lines();
  // The QV_VARS positions in the element domain.
  std::vector<double> domain();
  // The names of the electrons of QV_VARS, in table order.
  std::vector<std::string> electron_names();
};

}  // namespace data_test
