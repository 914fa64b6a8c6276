#pragma once
// The error handler of the tests: it keeps what reached it and answers as
// told, so that a test can check each failure a run-time call reported.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace test_support {

struct CallLevel {
  std::string name;
  int line;
};

// A handler block: keeps every error object handed to it, with the call
// levels at that moment, and answers `answer` (false: a quiet failure).
// Installed with rt::set_error_handler(rt::Value(rt::BlockRef(recorder))).
class ErrorRecorder : public rt::Block {
 public:
  explicit ErrorRecorder(rt::Value answer = rt::Value(false)) : answer(std::move(answer)) {}
  rt::Value eval(const rt::ValueList& args) override;
  std::string source() const override { return "{|e| RECORD(e)}"; }

  const rt::ErrorObject& last() const { return *errors.back(); }
  // The gencodes, in order (-1 for a value that was no error object).
  std::vector<int> codes() const;
  // The call levels when the error reached the handler, innermost first.
  const std::vector<CallLevel>& levels_of(const std::shared_ptr<rt::ErrorObject>& error) const;
  // The line the first error stood on in the frame of the procedure; -1 when
  // there was no error or no such frame.
  int line_in(std::string_view procedure) const;

  rt::Value answer;
  // A test may clear it between cases.
  std::vector<std::shared_ptr<rt::ErrorObject>> errors;

 private:
  std::vector<std::pair<std::shared_ptr<rt::ErrorObject>, std::vector<CallLevel>>> m_levels;
};

// An ErrorRecorder that is the error handler while it lasts; no handler is
// left after it.
class RecordingHandler : public ErrorRecorder {
 public:
  explicit RecordingHandler(rt::Value answer = rt::Value(false));
  ~RecordingHandler() override;
  RecordingHandler(const RecordingHandler&) = delete;
  RecordingHandler& operator=(const RecordingHandler&) = delete;
};

}  // namespace test_support
