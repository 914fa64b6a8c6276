#pragma once
// Call levels: every call of a procedure pushes a frame {name, line}; a code
// block's frame is "(b)" + the name of the procedure that defined it. Private
// variables belong to the frame that declared them and go when it returns.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

struct Frame {
  std::string name;  // upper-case procedure name, or "(b)NAME" for a block
  int line = 0;
  std::map<std::string, Value> privates;  // keys: normalised names
};

// Pushes a frame for its lifetime (RAII).
class FrameGuard {
 public:
  explicit FrameGuard(std::string_view name, int line = 0);
  ~FrameGuard();
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  size_t m_depth;
};

// The current line of the innermost frame (a statement sets it as it runs).
void set_line(int line);

// Tests watch which lines a procedure's statements report: the observer sees
// the innermost frame after each set_line. An empty observer removes it.
using LineObserver = std::function<void(const Frame&)>;
void set_line_observer(LineObserver observer);

// Number of active frames.
size_t call_depth();
// Level 0 is the innermost frame; "" and 0 past the outermost.
std::string frame_name(size_t level);
int frame_line(size_t level);
// Name of the innermost frame that is not a code block (for naming blocks).
std::string current_procedure();

// Frame access for the variable store; level 0 innermost. Null past the end.
Frame* frame_at(size_t level);

// How deep the calls may nest. Every way the run-time calls code (a
// procedure by name, a block, EVAL, a code text run by address) asks
// calls_too_deep() before it pushes its frame; when the answer is yes the
// call is not made and refuse_call() raises "calls nested too deep" in its
// place, whose handler's answer stands for the call's value. A call is too
// deep past kCallLimit levels, or when less than kStackReserve bytes of the
// thread's stack are left (a level may use much more stack than usual: a
// text nested 200 deep around the call). Both builds stop well before their
// stack ends (measured in the README).
inline constexpr size_t kCallLimit = 500;
inline constexpr size_t kStackReserve = 256 * 1024;
// While an error handler runs it may go kHandlerLevels deeper, down to
// kHandlerStackReserve, so that it can report an error raised at the limit.
// Past that a call of the handler gives the empty value without running.
inline constexpr size_t kHandlerLevels = 50;
inline constexpr size_t kHandlerStackReserve = 64 * 1024;

bool calls_too_deep();
Value refuse_call(std::string_view name);

// Marks an error handler running, for its lifetime (rt::raise).
class HandlerRoom {
 public:
  HandlerRoom();
  ~HandlerRoom();
  HandlerRoom(const HandlerRoom&) = delete;
  HandlerRoom& operator=(const HandlerRoom&) = delete;
};

}  // namespace rt
