// Starting the helper program in the windows build (under Wine as well).
#include <windows.h>

#include "platform/runtime/text.h"
#include "tests/platform/table/test_support.h"

namespace table_test {

namespace {
// The helper's path as Windows sees it: the build's Linux path lies on Z:.
std::wstring windows_path(std::string p) {
  if (!p.empty() && p[0] == '/') {
    for (char& c : p)
      if (c == '/') c = '\\';
    p = "Z:" + p;
  }
  return std::wstring(p.begin(), p.end());
}

std::wstring quoted(const std::string& s) {
  std::u16string w = rt::cp1256_to_utf16(s);
  return L"\"" + std::wstring(w.begin(), w.end()) + L"\"";
}
}  // namespace

// The exit code TerminateProcess gives the helper it ends.
constexpr UINT kKilled = 0x4B1;

struct Helper::Impl {
  PROCESS_INFORMATION pi{};
  bool started = false;
  int code = -1;
  bool done = false;
};

Helper::Helper(const std::vector<std::string>& args, const std::string& program)
    : m_impl(std::make_unique<Impl>()) {
  std::wstring exe = windows_path(program);
  std::wstring cmd = L"\"" + exe + L"\"";
  for (const std::string& a : args) cmd += L" " + quoted(a);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  m_impl->started = CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                   &m_impl->pi) != 0;
  if (!m_impl->started) m_impl->done = true;
}

Helper::~Helper() { wait(); }

int Helper::wait() {
  if (!m_impl->done) {
    WaitForSingleObject(m_impl->pi.hProcess, 120000);
    DWORD code = 0;
    if (GetExitCodeProcess(m_impl->pi.hProcess, &code)) m_impl->code = static_cast<int>(code);
    CloseHandle(m_impl->pi.hProcess);
    CloseHandle(m_impl->pi.hThread);
    m_impl->done = true;
  }
  return m_impl->code;
}

bool Helper::kill() {
  // Fails when the helper has ended already; its own exit code stays.
  if (!m_impl->done) TerminateProcess(m_impl->pi.hProcess, kKilled);
  return wait() == static_cast<int>(kKilled);
}

int run_helper(const std::vector<std::string>& args) { return Helper(args).wait(); }
int run_program(const std::string& program, const std::vector<std::string>& args) {
  return Helper(args, program).wait();
}

}  // namespace table_test
