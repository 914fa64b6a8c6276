/*
 * Ends the process in fixed steps: the hook runs first, then for an orderly end the registered
 * functions, then the flush and the exit, so a hook that throws stops everything after it.
 */
#include "platform/runtime/process.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {
EndHook& hook() {
  static EndHook h;
  return h;
}

struct AtExitList {
  std::array<void (*)(), 32> fns{};
  size_t count = 0;
};
AtExitList& at_exit_list() {
  static AtExitList list;
  return list;
}
}  // namespace

void set_end_hook(EndHook h) { hook() = std::move(h); }

void end_by_exception() {
  set_end_hook([](int code, EndKind kind) { throw ProcessEnded{code, kind}; });
}

void end_process(int code, EndKind kind) {
  if (hook()) hook()(code, kind);
  if (kind == EndKind::Orderly) run_at_exit();
  std::fflush(nullptr);
  std::_Exit(code);
}

bool add_at_exit(void (*fn)()) {
  AtExitList& list = at_exit_list();
  if (list.count == list.fns.size()) return false;
  list.fns[list.count++] = fn;
  return true;
}

void run_at_exit() {
  AtExitList& list = at_exit_list();
  while (list.count > 0) {
    // The count drops before the call, so a function that ends the process again is not run twice.
    void (*fn)() = list.fns[--list.count];
    fn();
  }
}

}  // namespace rt
