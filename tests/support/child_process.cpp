/*
 * Starts a program and collects its exit code within a time bound, through CreateProcessW on
 * Windows and posix_spawn elsewhere. The constructor only notes whether the start worked. wait()
 * collects the code once and remembers it, and the destructor calls it too, so no child outlives
 * its object. kill() does not collect anything, so wait() still has to follow it. Once m_waited is
 * set neither touches the process again, because its handle is closed or its number may belong to
 * another one.
 */
#include "tests/support/child_process.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/runtime/text.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace test_support {

#ifdef _WIN32

namespace {

// The program's path as Windows sees it: the build's Linux paths lie on Z:.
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

struct ChildProcess::Handle {
  PROCESS_INFORMATION pi{};
  bool started = false;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds bound)
    : m_handle(std::make_unique<Handle>()), m_bound(bound) {
  std::wstring exe = windows_path(program);
  // The command line begins with the program itself, quoted so that a path with blanks stays one
  // word.
  std::wstring line = L"\"" + exe + L"\"";
  for (const std::string& a : args) line += L" " + quoted(a);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant.
  m_handle->started =
      CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_handle->pi) != 0;
}

bool ChildProcess::started() const { return m_handle->started; }

void ChildProcess::kill() {
  if (m_handle->started && !m_waited) TerminateProcess(m_handle->pi.hProcess, 9);
}

int ChildProcess::wait() {
  if (m_waited || !m_handle->started) return m_code;
  m_waited = true;
  HANDLE process = m_handle->pi.hProcess;
  DWORD code = 0;
  if (WaitForSingleObject(process, static_cast<DWORD>(m_bound.count() * 1000)) != WAIT_OBJECT_0) {
    TerminateProcess(process, 9);
    // TerminateProcess returns before the process has ended, so its end is waited for here.
    WaitForSingleObject(process, INFINITE);
    m_code = kStillRunning;
  } else if (GetExitCodeProcess(process, &code)) {
    m_code = static_cast<int>(code);
  }
  CloseHandle(process);
  CloseHandle(m_handle->pi.hThread);
  return m_code;
}

#else

struct ChildProcess::Handle {
  pid_t pid = -1;
};

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds bound)
    : m_handle(std::make_unique<Handle>()), m_bound(bound) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must not change from here until the start.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) m_handle->pid = pid;
}

bool ChildProcess::started() const { return m_handle->pid > 0; }

void ChildProcess::kill() {
  if (m_handle->pid > 0 && !m_waited) ::kill(m_handle->pid, SIGKILL);
}

int ChildProcess::wait() {
  if (m_waited || m_handle->pid <= 0) return m_code;
  m_waited = true;
  const auto end = std::chrono::steady_clock::now() + m_bound;
  int status = 0;
  pid_t ended;
  // With WNOHANG waitpid returns 0 while the child runs, so this asks every 10 ms until the bound
  // is reached.
  while ((ended = waitpid(m_handle->pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ended == 0) {
    ::kill(m_handle->pid, SIGKILL);
    waitpid(m_handle->pid, &status, 0);
    m_code = kStillRunning;
  } else if (ended == m_handle->pid && WIFEXITED(status)) {
    m_code = WEXITSTATUS(status);
  }
  return m_code;
}

#endif

ChildProcess::~ChildProcess() { wait(); }

}  // namespace test_support
