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

}  // namespace rt
