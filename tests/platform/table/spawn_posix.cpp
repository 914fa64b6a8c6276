// Starting the helper program on the host.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "tests/platform/table/test_support.h"

// POSIX leaves this declaration to the program; passing it on gives the helper the same
// environment.
extern char** environ;

namespace table_test {

// code stays -1 when the helper never started or was ended by a signal. done means there is no
// process left to wait for.
struct Helper::Impl {
  pid_t pid = -1;
  int code = -1;
  bool done = false;
  bool killed = false;  // ended by SIGKILL
};

Helper::Helper(const std::vector<std::string>& args, const std::string& program)
    : m_impl(std::make_unique<Impl>()) {
  std::vector<std::string> all = {program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which must stay unchanged until the spawn returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Marking a failed start as done keeps wait() from calling waitpid without a valid child.
  if (posix_spawn(&m_impl->pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_impl->done = true;
}

Helper::~Helper() { wait(); }

int Helper::wait() {
  if (!m_impl->done) {
    int status = 0;
    if (waitpid(m_impl->pid, &status, 0) == m_impl->pid) {
      if (WIFEXITED(status)) m_impl->code = WEXITSTATUS(status);
      m_impl->killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    m_impl->done = true;
  }
  return m_impl->code;
}

// A helper that had already exited keeps its normal status, so the result is false. Once it is
// reaped no signal is sent, as its pid may belong to another process.
bool Helper::kill() {
  if (!m_impl->done) ::kill(m_impl->pid, SIGKILL);
  wait();
  return m_impl->killed;
}

int run_helper(const std::vector<std::string>& args) { return Helper(args).wait(); }
int run_program(const std::string& program, const std::vector<std::string>& args) {
  return Helper(args, program).wait();
}

}  // namespace table_test
