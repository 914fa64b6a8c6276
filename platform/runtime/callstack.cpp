#include "platform/runtime/callstack.h"

#include <vector>

#include "platform/runtime/bytes.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/stack_floor.h"
#include "platform/runtime/variables.h"

namespace rt {

namespace {
// The frames of the active calls are the first `depth` entries. The entries
// above are kept for the next calls to reuse, so that a call costs no
// allocation (a filter makes a few calls for every record it examines);
// they hold no private variables.
struct Stack {
  std::vector<Frame> entries;
  size_t depth = 0;
  size_t handlers = 0;  // error handlers running
};
Stack& stack() {
  static Stack s;
  return s;
}
LineObserver& line_observer() {
  static LineObserver observer;
  return observer;
}

// The stack left below the caller's frame in this thread; all of it when the
// system does not say where the stack ends.
size_t stack_left() {
  thread_local const char* const floor = stack_floor();
  const char* here = static_cast<const char*>(__builtin_frame_address(0));
  if (!floor || here <= floor) return floor ? 0 : SIZE_MAX;
  return static_cast<size_t>(here - floor);
}
}  // namespace

FrameGuard::FrameGuard(std::string_view name, int line) : m_depth(stack().depth) {
  Stack& s = stack();
  if (s.depth == s.entries.size()) {
    s.entries.emplace_back();
    variables_changed();  // the frames (and their privates) may have moved
  }
  Frame& f = s.entries[s.depth];
  // a reused entry mostly held this very name (a filter's block, record
  // after record)
  if (f.name.size() != name.size() || !same_bytes(f.name.data(), name.data(), name.size()))
    f.name.assign(name.data(), name.size());
  f.line = line;
  ++s.depth;
}

FrameGuard::~FrameGuard() {
  // every frame from this one up goes (an exception may have unwound past
  // inner guards), and with it its private variables
  Stack& s = stack();
  for (size_t d = m_depth; d < s.depth; ++d)
    if (!s.entries[d].privates.empty()) {
      s.entries[d].privates.clear();
      variables_changed();
    }
  if (s.depth > m_depth) s.depth = m_depth;
}

void set_line(int line) {
  Stack& s = stack();
  if (s.depth == 0) return;
  Frame& f = s.entries[s.depth - 1];
  f.line = line;
  if (line_observer()) line_observer()(f);
}

void set_line_observer(LineObserver observer) { line_observer() = std::move(observer); }

size_t call_depth() { return stack().depth; }

Frame* frame_at(size_t level) {
  Stack& s = stack();
  if (level >= s.depth) return nullptr;
  return &s.entries[s.depth - 1 - level];
}

std::string frame_name(size_t level) {
  const Frame* f = frame_at(level);
  return f ? f->name : std::string();
}

int frame_line(size_t level) {
  const Frame* f = frame_at(level);
  return f ? f->line : 0;
}

std::string current_procedure() {
  for (size_t level = 0; const Frame* f = frame_at(level); ++level)
    if (f->name.rfind("(b)", 0) != 0) return f->name;
  return std::string();
}

bool calls_too_deep() {
  const Stack& s = stack();
  const bool handling = s.handlers > 0;
  if (s.depth >= (handling ? kCallLimit + kHandlerLevels : kCallLimit)) return true;
  return stack_left() < (handling ? kHandlerStackReserve : kStackReserve);
}

Value refuse_call(std::string_view name) {
  // a handler that itself goes too deep cannot be handled any more
  if (stack().handlers > 0) return Value();
  return raise(make_error(kErrTooDeep, "Calls nested too deep: " + std::to_string(stack().depth) + " levels",
                          std::string(name)));
}

HandlerRoom::HandlerRoom() { ++stack().handlers; }
HandlerRoom::~HandlerRoom() { --stack().handlers; }

}  // namespace rt
