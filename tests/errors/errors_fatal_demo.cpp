// A program that fails fatally, for errors_win32_test: it opens a window of
// its own, installs the error handler and raises an open failure of a missing
// table with the real stop box and the real end of the process; given a code
// text, it evaluates that instead, with the framework's code texts SELF
// (calls itself by address), A and B (call each other) and C (calls itself
// from inside a block) registered. It is linked like letters.exe, with the
// same stack.
//   errors_fatal_demo <log path> [code text]
// Anything that runs after the stop box leaves a file "<log path>.after".
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "errors/errors.h"
#include "framework/core/framework.h"
#include "platform/expr/expr.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"

namespace {

std::string g_after;

void leave_trace(const char* what) {
  if (FILE* f = std::fopen(g_after.c_str(), "ab")) {
    std::fputs(what, f);
    std::fclose(f);
  }
}

void at_exit_trace() { leave_trace("at-exit procedure ran\n"); }

HWND open_owner_window() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LrErrorsDemoOwner";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(0, wc.lpszClassName, L"Errors Demo Owner", WS_OVERLAPPEDWINDOW, 10, 10,
                           300, 200, nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(w, SW_SHOW);
  SetActiveWindow(w);
  return w;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  g_after = std::string(argv[1]) + ".after";
  open_owner_window();
  errors::install();
  rt::call("ERRORSYS");
  rt::call("_SETERRORLOGFILE", {rt::Value(std::string(argv[1]))});
  rt::add_at_exit(at_exit_trace);

  rt::FrameGuard main_window("R3367408220_1", 130);
  if (argc > 2) {
    fw::install();
    expr::register_library();
    rt::call("QV_ON");
    rt::call("QV_NEWSERVER", {rt::Value("Server1"), rt::Value("Slave"), rt::Value("000")});
    for (auto [code, address] : {std::pair{"QV_CALLR('SELF')", "SELF"}, std::pair{"QV_CALLR('B')", "A"},
                                 std::pair{"QV_CALLR('A')", "B"}, std::pair{"EVAL({|| QV_CALLR('C')})", "C"}})
      rt::call("QV_NEWR", {rt::Value(code), rt::Value(address)});
    expr::evaluate(argv[2]);
    leave_trace("the evaluation went on\n");
    rt::end_process(3);
  }
  rt::FrameGuard handler("OPENDB", 581);
  rt::ErrorObject e = rt::make_error(rt::kErrOpen, "Open error", "USE", "DBFDRV", 1001);
  e.oscode = 2;
  e.candefault = true;
  e.filename = "mydata.dbf";
  rt::raise(e);
  leave_trace("the failing operation went on\n");
  rt::end_process(3);
}
