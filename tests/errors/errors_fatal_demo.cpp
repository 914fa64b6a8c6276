// A program that fails fatally, for errors_win32_test: it opens a window of
// its own, installs the error handler and raises an open failure of a missing
// table with the real stop box and the real end of the process.
//   errors_fatal_demo <log path>
// Anything that runs after the stop box leaves a file "<log path>.after".
#include <windows.h>

#include <cstdio>
#include <string>

#include "errors/errors.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/process.h"
#include "platform/runtime/procedures.h"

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
  rt::FrameGuard handler("OPENDB", 581);
  rt::ErrorObject e = rt::make_error(rt::kErrOpen, "Open error", "USE", "DBFDRV", 1001);
  e.oscode = 2;
  e.candefault = true;
  e.filename = "mydata.dbf";
  rt::raise(e);
  leave_trace("the failing operation went on\n");
  rt::end_process(3);
}
