/*
 * Makes a block out of a C++ function; whether evaluating it opens a call level is settled once,
 * when the block is made.
 */
#include "platform/runtime/object.h"

#include "platform/runtime/callstack.h"

namespace rt {

namespace {
class NativeBlock final : public Block {
 public:
  NativeBlock(BlockFunction fn, std::string source, std::string owner)
      : m_fn(std::move(fn)), m_source(std::move(source)), m_frame(owner.empty() ? "" : "(b)" + owner) {}
  Value eval(const ValueList& args) override {
    if (m_frame.empty()) return m_fn(args);
    // The depth is tested before the frame is pushed, so a refused call adds no level. An owner
    // "MAIN" gives the level name "(b)MAIN".
    if (calls_too_deep()) return refuse_call(m_frame);
    FrameGuard frame(m_frame);
    return m_fn(args);
  }
  std::string source() const override { return m_source; }

 private:
  BlockFunction m_fn;
  std::string m_source;
  std::string m_frame;
};
}  // namespace

BlockRef native_block(BlockFunction fn, std::string source, std::string owner) {
  return std::make_shared<NativeBlock>(std::move(fn), std::move(source), std::move(owner));
}

}  // namespace rt
