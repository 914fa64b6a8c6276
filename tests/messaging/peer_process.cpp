/*
 * Runs msg_peer as a child process and collects its exit code, with a Windows and a POSIX
 * implementation chosen at compile time. The constructor starts the executable from the running
 * program's own folder and leaves the outcome in Handle. wait() then blocks up to its bound, kills
 * a process that outlasts it and keeps the result in m_code. Once m_waited is set, later wait()
 * calls return that code and kill() does nothing. The destructor waits too, and ended_well() turns
 * the code into a test result.
 */
#include "tests/messaging/peer_process.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <thread>
#endif

#include <sstream>

namespace msg_test {

namespace {

// "msg_peer receive R": the peer's part and its server name.
std::string what_of(const std::vector<std::string>& args) {
  std::string what = "msg_peer";
  // Arguments 0 and 2 only, so {"receive", "x", "R"} gives "msg_peer receive R"; a shorter list
  // just drops what it lacks.
  for (size_t i : {0, 2})
    if (i < args.size()) what += " " + args[i];
  return what;
}

}  // namespace

#ifdef _WIN32

struct PeerProcess::Handle {
  PROCESS_INFORMATION pi{};
  bool ok = false;
};

namespace {

std::wstring peer_path() {
  wchar_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring self(buf, n);
  // The + 1 keeps the separator; with no separator found, npos + 1 wraps to 0 and the bare file
  // name remains.
  return self.substr(0, self.find_last_of(L"\\/") + 1) + L"msg_peer.exe";
}

std::wstring quoted(const std::string& s) {
  std::wstring w(s.begin(), s.end());
  return L"\"" + w + L"\"";
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& args)
    : m_handle(std::make_unique<Handle>()), m_what(what_of(args)) {
  std::wstring exe = peer_path();
  std::wstring line = L"\"" + exe + L"\"";
  for (const std::string& a : args) line += L" " + quoted(a);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // CreateProcessW may write into the command line buffer, so it gets the mutable string's data.
  m_handle->ok = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                                &m_handle->pi) != 0;
}

bool PeerProcess::started() const { return m_handle->ok; }

void PeerProcess::kill() {
  if (m_handle->ok && !m_waited) TerminateProcess(m_handle->pi.hProcess, 9);
}

int PeerProcess::wait(std::chrono::seconds bound) {
  if (m_waited || !m_handle->ok) return m_code;
  m_waited = true;
  HANDLE process = m_handle->pi.hProcess;
  DWORD code = 0;
  if (WaitForSingleObject(process, static_cast<DWORD>(bound.count() * 1000)) != WAIT_OBJECT_0) {
    TerminateProcess(process, 9);
    // TerminateProcess only requests the end; this second wait returns once the process is really
    // gone.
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

struct PeerProcess::Handle {
  pid_t pid = -1;
};

namespace {

std::string peer_path() {
  char buf[PATH_MAX];
  // readlink adds no terminator, so the string is built from the returned length; a failure (-1)
  // gives an empty path.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string self(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return self.substr(0, self.find_last_of('/') + 1) + "msg_peer";
}

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& args)
    : m_handle(std::make_unique<Handle>()), m_what(what_of(args)) {
  std::string exe = peer_path();
  std::vector<std::string> all{exe};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of all, which must stay unchanged until the spawn has
  // returned.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) == 0) m_handle->pid = pid;
}

bool PeerProcess::started() const { return m_handle->pid > 0; }

void PeerProcess::kill() {
  // After wait() has reaped the child its pid may belong to another process, hence the m_waited
  // check.
  if (m_handle->pid > 0 && !m_waited) ::kill(m_handle->pid, SIGKILL);
}

int PeerProcess::wait(std::chrono::seconds bound) {
  if (m_waited || m_handle->pid <= 0) return m_code;
  m_waited = true;
  const auto end = std::chrono::steady_clock::now() + bound;
  int status = 0;
  pid_t ended;
  // WNOHANG returns 0 while the child still runs. The status is asked before the clock, so even a
  // zero bound checks once.
  while ((ended = waitpid(m_handle->pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (ended == 0) {
    ::kill(m_handle->pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitpid(m_handle->pid, &status, 0);
    m_code = kStillRunning;
  } else if (ended == m_handle->pid && WIFEXITED(status)) {
    // A child ended by a signal, as after kill(), has no exit status and leaves m_code at -1; on
    // Windows the same case gives 9.
    m_code = WEXITSTATUS(status);
  }
  return m_code;
}

#endif

PeerProcess::~PeerProcess() { wait(); }

::testing::AssertionResult ended_well(PeerProcess& peer) {
  int code = peer.wait();
  if (code == 0) return ::testing::AssertionSuccess();
  std::ostringstream why;
  why << peer.what();
  switch (code) {
    case PeerProcess::kStillRunning:
      why << " was still running after " << kPeerBound.count() << " s (killed): it never got what it waits for";
      break;
    case 2: why << " ended on its own time limit: what it waits for never came"; break;
    case 3: why << " ended on a run-time error (its message is on stderr)"; break;
    default: why << " ended with " << code;
  }
  return ::testing::AssertionFailure() << why.str();
}

}  // namespace msg_test
