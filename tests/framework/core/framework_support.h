#pragma once
// What the framework tests share: a fresh framework state, a capturing
// console, the recording error handler (tests/support) and probe procedures
// that code texts call, writing what ran into one log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/state.h"
#include "platform/console/console.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"
#include "tests/support/error_recorder.h"

namespace fw_test {

// The log the probes write: each entry a text.
std::vector<std::string>& probe_log();
// When the log reaches this length, the probe calls QV_SHUTDOWN (0: never).
extern size_t g_shutdown_at;

// Same kind and value; lists element by element; texts compared whole.
::testing::AssertionResult same(const rt::Value& got, const rt::Value& want);
std::string show(const rt::Value& v);

// Registers a procedure that code texts call by name.
void define(const std::string& name, std::function<rt::Value(rt::Args&)> fn);

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The gencodes that reached the error handler, in order.
  std::vector<int> error_codes() const;
  con::CapturingConsole& console() { return *m_console; }
  // The named global's value.
  rt::Value global(std::string_view name) const;
  // A slot of the record at a position of a table.
  rt::Value record_slot(std::string_view table, size_t pos, int slot) const;
  size_t size_of(std::string_view table) const;
  // Evaluates a text that must end the program (the end hook throwing, as
  // rt::end_by_exception sets it) and returns the console lines it wrote.
  std::vector<std::string> ending(const std::string& text);

  // The error handler from SetUp on, and what reached it.
  std::shared_ptr<test_support::ErrorRecorder> recorder = std::make_shared<test_support::ErrorRecorder>();
  std::vector<std::shared_ptr<rt::ErrorObject>>& errors = recorder->errors;

 private:
  con::CapturingConsole* m_console = nullptr;
};

}  // namespace fw_test
