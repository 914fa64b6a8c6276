#pragma once
// Ending the process, through one hook that tests replace to observe it.
#include <functional>

namespace rt {

// How the process ends: an orderly end runs the at-exit list first; an
// immediate end runs nothing more (the error handler's fatal path).
enum class EndKind { Orderly, Immediate };

// Thrown by the test hook in place of ending the process.
struct ProcessEnded {
  int code;
  EndKind kind;
};

using EndHook = std::function<void(int code, EndKind kind)>;

// Replaces the hook; an empty hook restores the real end of the process.
void set_end_hook(EndHook hook);
// A hook that throws ProcessEnded (for tests).
void end_by_exception();

[[noreturn]] void end_process(int code, EndKind kind = EndKind::Orderly);

// The run-time's at-exit list: at most 32 functions, run in reverse order of
// registration at an orderly end. False when the list is full.
bool add_at_exit(void (*fn)());
void run_at_exit();

}  // namespace rt
