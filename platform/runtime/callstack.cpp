#include "platform/runtime/callstack.h"

#include <vector>

namespace rt {

namespace {
std::vector<Frame>& frames() {
  static std::vector<Frame> stack;
  return stack;
}
LineObserver& line_observer() {
  static LineObserver observer;
  return observer;
}
}  // namespace

FrameGuard::FrameGuard(std::string name, int line) : m_depth(frames().size()) {
  frames().push_back(Frame{std::move(name), line, {}});
}

FrameGuard::~FrameGuard() {
  // resize, not pop: an exception may have unwound past inner guards
  if (frames().size() > m_depth) frames().resize(m_depth);
}

void set_line(int line) {
  if (frames().empty()) return;
  frames().back().line = line;
  if (line_observer()) line_observer()(frames().back());
}

void set_line_observer(LineObserver observer) { line_observer() = std::move(observer); }

size_t call_depth() { return frames().size(); }

Frame* frame_at(size_t level) {
  auto& f = frames();
  if (level >= f.size()) return nullptr;
  return &f[f.size() - 1 - level];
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

}  // namespace rt
