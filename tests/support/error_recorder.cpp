/*
 * Keeps each error passed to eval with a snapshot of the call stack, taken there while the frames
 * that led to the handler still stand. The lookups later find a snapshot by the error object's
 * identity.
 */
#include "tests/support/error_recorder.h"

#include "platform/runtime/callstack.h"

namespace test_support {

rt::Value ErrorRecorder::eval(const rt::ValueList& args) {
  std::shared_ptr<rt::ErrorObject> error;
  if (!args.empty() && args[0].is_object()) error = std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
  // Copied here because the same pointer is moved into m_levels below, as the key levels_of
  // compares.
  errors.push_back(error);
  std::vector<CallLevel> levels;
  for (size_t level = 0; level < rt::call_depth(); ++level)
    levels.push_back({rt::frame_name(level), rt::frame_line(level)});
  m_levels.emplace_back(std::move(error), std::move(levels));
  return answer;
}

std::vector<int> ErrorRecorder::codes() const {
  std::vector<int> codes;
  for (const auto& e : errors) codes.push_back(e ? e->gencode : -1);
  return codes;
}

const std::vector<CallLevel>& ErrorRecorder::levels_of(const std::shared_ptr<rt::ErrorObject>& error) const {
  static const std::vector<CallLevel> none;
  // m_levels shares ownership of its keys, so clearing errors neither drops a snapshot nor lets a
  // new error reuse a recorded address.
  for (const auto& [recorded, levels] : m_levels)
    if (recorded == error) return levels;
  return none;
}

int ErrorRecorder::line_in(std::string_view procedure) const {
  if (errors.empty()) return -1;
  for (const CallLevel& l : levels_of(errors.front()))
    if (l.name == procedure) return l.line;
  return -1;
}

// The handler holds no share of it: it is taken away again before the
// recorder ends.
RecordingHandler::RecordingHandler(rt::Value answer) : ErrorRecorder(std::move(answer)) {
  rt::set_error_handler(rt::Value(rt::BlockRef(std::shared_ptr<rt::Block>(), this)));
}

RecordingHandler::~RecordingHandler() { rt::set_error_handler(rt::Value()); }

}  // namespace test_support
