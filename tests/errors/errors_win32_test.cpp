// Windows build: the stop box is a real message box (stop icon, one OK
// button, on top of all windows, owned by the active window), the fatal path
// ends a real process with exit code 0 and nothing after it runs, and the
// default log path names the program's own folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "errors/errors.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"

namespace {

namespace fs = std::filesystem;
using rt::Value;

constexpr DWORD kWaitMs = 60000;  // a box under Wine takes a few seconds at most

fs::path program_folder() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  return fs::path(std::wstring(buf, n)).parent_path();
}

fs::path fresh_folder(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string("lr_errors_win32_") + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The top-level window titled "Runtime Error" of the process, once it shows.
HWND wait_for_box(DWORD process_id) {
  for (DWORD waited = 0; waited < kWaitMs; waited += 50) {
    for (HWND w = FindWindowW(nullptr, L"Runtime Error"); w;
         w = FindWindowExW(nullptr, w, nullptr, L"Runtime Error")) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      // shown, so that its initialisation (text, icon, z-order) is done
      if (pid == process_id && IsWindowVisible(w)) return w;
    }
    Sleep(50);
  }
  return nullptr;
}

struct BoxLook {
  bool stop_icon = false;
  std::wstring text;
};

BOOL CALLBACK look_at_child(HWND child, LPARAM param) {
  auto* look = reinterpret_cast<BoxLook*>(param);
  wchar_t cls[32] = {};
  GetClassNameW(child, cls, 32);
  if (lstrcmpiW(cls, L"Static") != 0) return TRUE;
  if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    HICON icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    look->stop_icon = icon && icon == LoadIconW(nullptr, IDI_HAND);
  } else {
    wchar_t text[1024] = {};
    GetWindowTextW(child, text, 1024);
    if (text[0]) look->text = text;
  }
  return TRUE;
}

std::wstring wide(const std::string& cp1256) {
  std::u16string w = rt::cp1256_to_utf16(cp1256);
  return std::wstring(w.begin(), w.end());
}

// The stop box shown by a fatal failure on a thread of this process, which
// first opens and activates a window of its own.
TEST(StopBox, IsARealMessageBoxOwnedByTheActiveWindow) {
  fs::path folder = fresh_folder("box");
  errors::install();
  rt::call("ERRORSYS");
  rt::call("_SETERRORLOGFILE", {Value((folder / "ErrorLog.htm").string())});
  kit::set_box_handler({});
  rt::end_by_exception();

  std::atomic<HWND> owner{nullptr};
  std::atomic<HFONT> font{nullptr};
  std::atomic<bool> hotkey_registered{false}, hotkey_left{true};
  std::atomic<bool> ended{false};
  std::atomic<int> exit_code{-1};
  std::thread failing([&] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LrErrorsTestOwner";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, wc.lpszClassName, L"Errors Test Owner", WS_OVERLAPPEDWINDOW, 10,
                             10, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    ShowWindow(w, SW_SHOW);
    SetActiveWindow(w);
    // a hot key and a font of the kit, to be given back before the box
    hotkey_registered = RegisterHotKey(w, 7, MOD_CONTROL | MOD_ALT, 'Q');
    if (hotkey_registered)
      kit::control_table().push_back({"HOTKEY", 0, reinterpret_cast<std::uintptr_t>(w), 7});
    HFONT f = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    kit::control_table().push_back({"FONT", reinterpret_cast<std::uintptr_t>(f), 0, 0});
    font = f;
    owner = w;
    rt::FrameGuard handler("LETSAVE", 600);
    try {
      rt::raise(rt::make_error(rt::kErrNoAlias, "No alias", "MYDATA"));
    } catch (const rt::ProcessEnded& end) {
      ended = true;
      exit_code = end.code;
    }
    // released already: there is nothing left to unregister
    hotkey_left = hotkey_registered && UnregisterHotKey(w, 7);
    DestroyWindow(w);
  });

  HWND box = wait_for_box(GetCurrentProcessId());
  if (!box) {
    failing.detach();  // whatever holds it, the test program's end ends it
    FAIL() << "no box titled \"Runtime Error\"";
  }
  EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(box, GW_OWNER), owner.load());
  EXPECT_FALSE(IsWindowEnabled(owner.load()));  // modal to its owner while it shows
  EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
  EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
  BoxLook look;
  EnumChildWindows(box, look_at_child, reinterpret_cast<LPARAM>(&look));
  EXPECT_TRUE(look.stop_icon);
  EXPECT_EQ(look.text, wide("Error RUNTIME/1015  No alias: MYDATA\r\n\r\nError Details:\r\n"));
  EXPECT_FALSE(ended.load());  // the failing thread waits for the box
  EXPECT_EQ(GetObjectType(font.load()), 0u);  // the font is deleted before the box shows

  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  failing.join();
  EXPECT_TRUE(ended.load());
  EXPECT_EQ(exit_code.load(), 0);
  EXPECT_TRUE(hotkey_registered.load());
  EXPECT_FALSE(hotkey_left.load());
  kit::control_table().clear();
  rt::set_end_hook({});
  rt::set_error_handler(Value());
  fs::remove_all(folder);
}

// What a run of errors_fatal_demo showed and how it ended.
struct DemoRun {
  bool box_shown = false;
  std::wstring box_text;
  std::string log;  // as it was while the box showed
  DWORD exit_code = 99;
  std::string after;  // what ran after the box
};

// Runs errors_fatal_demo in a process of its own, with a code text to
// evaluate when one is given, and answers its stop box.
DemoRun run_demo(const fs::path& log, const std::string& code_text = "") {
  DemoRun run;
  std::wstring command = L"\"" + (program_folder() / "errors_fatal_demo.exe").wstring() + L"\" \"" +
                         log.wstring() + L"\"";
  if (!code_text.empty()) command += L" \"" + wide(code_text) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ADD_FAILURE() << "the demo did not start";
    return run;
  }
  if (HWND box = wait_for_box(pi.dwProcessId)) {
    run.box_shown = true;
    BoxLook look;
    EnumChildWindows(box, look_at_child, reinterpret_cast<LPARAM>(&look));
    run.box_text = look.text;
    run.log = read_file(log);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  if (WaitForSingleObject(pi.hProcess, kWaitMs) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 99);
    ADD_FAILURE() << "the program did not end";
  }
  GetExitCodeProcess(pi.hProcess, &run.exit_code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  run.after = read_file(log.string() + ".after");
  return run;
}

// A real process: the box, then the end with exit code 0 and nothing more.
TEST(FatalFailure, EndsTheProcessWithExitCode0AfterTheBox) {
  fs::path folder = fresh_folder("process");
  fs::path log = folder / "ErrorLog.htm";
  DemoRun run = run_demo(log);
  EXPECT_TRUE(run.box_shown);
  EXPECT_EQ(run.box_text, wide("Error DBFDRV/1001  Open error: mydata.dbf (DOS Error 2)\r\n\r\n"
                               "Error Details:\r\n"));
  // the log entry is complete and closed before the box shows
  EXPECT_TRUE(run.log.ends_with("<HR>\r\n</BODY></HTML>")) << run.log;
  EXPECT_EQ(run.exit_code, 0u);
  EXPECT_EQ(run.after, "");
  fs::remove_all(folder);
}

// Calls nested without end, on the stack the program really has: the same
// fatal end as any other failure, with the box and the log entry.
TEST(FatalFailure, CallsNestedTooDeepEndTheProcessAfterTheBox) {
  fs::path folder = fresh_folder("depth");
  fs::path log = folder / "ErrorLog.htm";
  const std::string message =
      "Error RUNTIME/1043  Calls nested too deep: " + std::to_string(rt::kCallLimit) + " levels: ";
  for (const char* text : {"(b := {|| EVAL(b)}, EVAL(b))", "QV_CALLR('SELF')", "QV_CALLR('A')", "QV_CALLR('C')"}) {
    SCOPED_TRACE(text);
    fs::remove(log);
    DemoRun run = run_demo(log, text);
    EXPECT_TRUE(run.box_shown);
    EXPECT_TRUE(run.box_text.starts_with(wide(message))) << std::string(run.box_text.begin(), run.box_text.end());
    EXPECT_NE(run.log.find(message), std::string::npos) << run.log;
    EXPECT_TRUE(run.log.ends_with("<HR>\r\n</BODY></HTML>")) << run.log;
    EXPECT_EQ(run.exit_code, 0u);
    EXPECT_EQ(run.after, "");
  }
  fs::remove_all(folder);
}

TEST(DefaultLogPath, IsTheProgramsFolderInUpperCase) {
  errors::install();
  rt::call("_SETERRORLOGFILE", {Value("")});
  std::string path = kit::global_slot(kit::kSlotErrorLogPath).text();
  ASSERT_TRUE(path.ends_with("\\ErrorLog.htm")) << path;
  std::string folder = path.substr(0, path.size() - std::string("\\ErrorLog.htm").size());
  EXPECT_EQ(folder, rt::upper(folder));
  EXPECT_TRUE(fs::equivalent(fs::path(wide(folder)), program_folder())) << folder;

  // the first fatal failure creates the log there
  fs::path log = program_folder() / "ErrorLog.htm";
  fs::remove(log);
  int handle = rt::call("HTML_ERRORLOG").number();
  ASSERT_GT(handle, 0);
  rt::call("HTML_END", {Value(handle)});
  EXPECT_TRUE(read_file(log).starts_with("<HTML><HEAD><TITLE>Runtime Errorlog File<br>"));
  fs::remove(log);
}

TEST(LogPath, FolderWithArabicLettersIsFound) {
  errors::install();
  kit::set_box_handler([](kit::BoxKind, const std::string& text, const std::string&) {
    ADD_FAILURE() << "box: " << text;
  });
  fs::path folder = fresh_folder("arabic") / std::u16string(u"\u0633\u062C\u0644");  // "sijill"
  fs::create_directories(folder);
  std::u16string wide_log = (folder / "ErrorLog.htm").u16string();
  rt::call("_SETERRORLOGFILE", {Value(rt::utf16_to_cp1256(wide_log))});
  int handle = rt::call("HTML_ERRORLOG").number();
  ASSERT_GT(handle, 0);
  rt::call("HTML_END", {Value(handle)});
  EXPECT_TRUE(read_file(folder / "ErrorLog.htm").ends_with("<HR>\r\n</BODY></HTML>"));
  kit::set_box_handler({});
  fs::remove_all(folder.parent_path());
}

}  // namespace
