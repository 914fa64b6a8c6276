// Two framework servers at message level 2, each in a process of its own, on
// one shared folder: one sends 2,000 data requests, the other serves them
// through its firing loop. Prints the rows written and served per second,
// end to end, then where a pass of the service step spends its time.
//
//   messaging_bench [rows]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/hooks.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/messaging/messaging.h"
#include "platform/expr/expr.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"
#include "tools/mkdbf/table_fixtures.h"

namespace {

using rt::Value;
using Clock = std::chrono::steady_clock;

// Rows per batch, not in total. The child gets its own copy at the fork, so when main later
// doubles this for the backlog run, the sender's loops are unaffected.
long g_rows = 2000;
double g_total_us = 0, g_row_us = 0, g_empty_us = 0;
long g_passes = 0, g_row_passes = 0;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Runs once in each process, after the fork, so sender and receiver share only the folder and no
// framework state. The procedures are installed before the QV_ calls that build the server.
void start(const std::string& dir, const char* name) {
  expr::register_library();
  fw::install();
  fw::msg::install();
  table::install();
  fw::QV_ON();
  fw::msg::QV_SVSP(Value(dir));
  fw::msg::QV_SVSL(Value("2"));
  fw::QV_NEWSERVER(Value(name), Value("Slave"), Value("000"));
}

void set_flag3(int mode) { rt::var_set(fw::global::kFlag3, Value(mode)); }

// The service step timed pass by pass, told apart by whether it found a row.
void timed_service_step() {
  // The last message row is compared before and after the step: if it moved, the pass found work.
  // A pass counts once however far the row moved.
  double before = fw::server_slot(fw::srv::kLastMessageRow).number();
  auto t0 = Clock::now();
  fw::msg::QV_CVSER();
  double us = micros(Clock::now() - t0);
  ++g_passes;
  g_total_us += us;
  if (fw::server_slot(fw::srv::kLastMessageRow).number() != before) {
    ++g_row_passes;
    g_row_us += us;
  } else {
    g_empty_us += us;
  }
}

// Run by name from the resistor text "BENCH_ACCEPT()" in receiver_setup, and accepts only when
// QV_RTCON reports true.
Value accept(rt::Args&) {
  if (fw::msg::QV_RTCON().logical()) fw::msg::QV_ACCCON();
  return Value();
}

Value tick(rt::Args&) {
  // The limit is one above the number of data rows: 2001 for the default first batch, then 4001
  // once main has doubled g_rows. Without this shutdown the firing loop in main would not hand
  // control back.
  if (fw::server_slot(fw::srv::kLastMessageRow).number() >= static_cast<double>(g_rows + 1)) fw::QV_SHUTDOWN();
  return Value();
}

// The order matters: the calls build on the current flags and on what was created just before
// them. The two procedures are registered first because the circuits below name them in text.
void receiver_setup() {
  rt::register_procedure("BENCH_ACCEPT", accept);
  rt::register_procedure("BENCH_TICK", tick);
  rt::var_set(fw::global::kFlag, Value(1));
  rt::var_set(fw::global::kFlag2, Value(1));
  rt::var_set(fw::global::kFlag3, Value(0));
  fw::QV_NEWATOM(Value("DATA"));
  fw::QV_NEWSHELL(Value("K"));
  fw::QV_NEWSUBSHELL(Value("S"));
  rt::var_set(fw::global::kFlag, Value(4));
  rt::var_set(fw::global::kFlag2, Value(3));
  set_flag3(3);
  fw::msg::QV_NEWVETO(Value("RECV"));
  fw::QV_NEWCIRCUIT(Value("VC"));
  fw::QV_NEWBRANCH(Value("VB"));
  fw::QV_NRESIS(Value("RECV"));
  fw::QV_NEWR(Value("BENCH_ACCEPT()"), Value("Circuits\\VC\\VB\\RECV"));
  fw::msg::QV_NEWCHANNEL(Value("INPUT"));
  fw::QV_NEWATOM(Value("DATA"));
  fw::QV_NEWSHELL(Value("K"));
  fw::QV_NEWSUBSHELL(Value("S"));
  fw::msg::QV_RECVETO(Value("RECV"));
  fw::msg::QV_SICH(Value("INPUT"));
  set_flag3(2);
  fw::QV_NEWCIRCUIT(Value("MAIN"));
  fw::QV_MSWITCH(Value("ON"));
  fw::QV_NEWBRANCH(Value("B"));
  fw::QV_BSWITCH(Value("ON"));
  fw::QV_NRESIS(Value("TICK"));
  fw::QV_NEWR(Value("BENCH_TICK()"), Value("Circuits\\MAIN\\B\\TICK"));
}

// The sender's part, in the child process: the rows while the receiver
// serves, then (told again) a second batch while it waits.
int send(const std::string& dir, int ready_fd) {
  char c;
  // Blocks until the receiver is set up. A closed pipe gives 0 instead of 1, so the sender gives
  // up if the receiver ends early.
  if (read(ready_fd, &c, 1) != 1) return 1;
  start(dir, "SENDER");
  set_flag3(4);
  fw::msg::QV_NEWCONNECTION(Value("MYCON"));
  for (auto [value, k] : {std::pair{"DATA", 5}, {"K", 6}, {"P", 7}, {"MYCON", 8}})
    fw::msg::QV_CONSET(Value(value), Value(k));
  fw::msg::QV_CONSERVER(Value("RECEIVER"));
  fw::msg::QV_SCC(Value("DATA"), Value("K"), Value("P"), Value("MYCON"));
  fw::msg::QV_CCONNECT();
  auto t0 = Clock::now();
  for (long i = 1; i <= g_rows; ++i) fw::msg::QV_CSD(Value("value " + std::to_string(i)));
  double busy = micros(Clock::now() - t0) / static_cast<double>(g_rows);
  // The second byte comes only after the receiver's first firing loop has ended, so the next batch
  // is written with nobody serving it.
  if (read(ready_fd, &c, 1) != 1) return 1;
  t0 = Clock::now();
  for (long i = 1; i <= g_rows; ++i) fw::msg::QV_CSD(Value("again " + std::to_string(i)));
  double alone = micros(Clock::now() - t0) / static_cast<double>(g_rows);
  std::printf("sender: one data request (open, file lock, append, write to disk, unlock, close) %.0f us "
              "while the receiver serves, %.0f us alone\n", busy, alone);
  // The child leaves through _exit, which does not flush stdio; without this the line could be
  // lost when stdout is a pipe or file.
  std::fflush(stdout);
  return 0;
}

void reset_pass_times() {
  g_total_us = g_row_us = g_empty_us = 0;
  g_passes = g_row_passes = 0;
}

void print_pass_times(const char* what) {
  // Each divisor falls back to 1 when its count is zero, so a run without empty passes prints 0.0
  // instead of dividing by zero.
  std::printf("service step, %s: %ld passes, %.1f us each; %ld with a row, %.1f us each; %ld empty, %.1f us each\n",
              what, g_passes, g_total_us / static_cast<double>(g_passes ? g_passes : 1), g_row_passes,
              g_row_us / static_cast<double>(g_row_passes ? g_row_passes : 1), g_passes - g_row_passes,
              g_empty_us / static_cast<double>(g_passes - g_row_passes ? g_passes - g_row_passes : 1));
}

// The cost of the steps a pass is made of, each alone on the receiver's table.
void parts(const std::string& dir) {
  constexpr int kTimes = 2000;
  auto t0 = Clock::now();
  for (int i = 0; i < kTimes; ++i) {
    fw::msg::QV_OVFILE(Value("QV2.DBF"));
    fw::msg::QV_CVFILE();
  }
  double open_close = micros(Clock::now() - t0) / kTimes;
  // Opened once more and kept open, so the lock and commit loops below time only their own step.
  // QV_CVFILE closes it after both.
  fw::msg::QV_OVFILE(Value("QV2.DBF"));
  t0 = Clock::now();
  for (int i = 0; i < kTimes; ++i) {
    table::lock_record();
    table::unlock_all();
  }
  double lock = micros(Clock::now() - t0) / kTimes;
  t0 = Clock::now();
  for (int i = 0; i < 200; ++i) table::commit();
  double commit = micros(Clock::now() - t0) / 200;
  fw::msg::QV_CVFILE();
  std::printf("parts: open+close %.1f us, record lock+release %.1f us, write to disk (commit) %.1f us\n", open_close,
              lock, commit);
  (void)dir;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_rows = std::atol(argv[1]);
  auto dir = std::filesystem::temp_directory_path() / ("lr_messaging_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  if (!table_fixtures::create_shared(dir.string())) return 1;

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return 1;
  // Forked before any framework call, so neither process inherits the other's tables or server.
  pid_t child = fork();
  if (child == 0) {
    // The child must drop its copy of the write end; otherwise its reads would never see end of
    // file if the parent ended.
    close(pipe_fds[1]);
    std::fflush(stdout);
    _exit(send(dir.string(), pipe_fds[0]));
  }
  close(pipe_fds[0]);

  start(dir.string(), "RECEIVER");
  receiver_setup();
  fw::msg::QV_CVSER();  // the first step, before any row is written
  // Installed after the first step, so that step is not in the pass counts.
  fw::set_service_step(timed_service_step);
  // The clock starts before the sender is released, so rows/s also includes the sender's start-up
  // and connection.
  auto t0 = Clock::now();
  if (write(pipe_fds[1], "g", 1) != 1) return 1;
  fw::QV_FIREON();
  double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  long delivered = static_cast<long>(fw::table_size(fw::global::kElectrons));
  std::printf("rows/s: %.0f\n", static_cast<double>(g_rows) / seconds);
  std::printf("rows: %ld sent, %ld delivered, in %.3f s\n", g_rows, delivered, seconds);
  print_pass_times("sender writing meanwhile");

  // A backlog served with no writer: the service step's own cost.
  if (write(pipe_fds[1], "g", 1) != 1) return 1;
  int status = 0;
  // Waiting for the sender to exit puts the whole second batch in the table before timing starts.
  waitpid(child, &status, 0);
  reset_pass_times();
  // Row numbers and delivered electrons carry on from the first batch, so the target becomes the
  // total of both: 2000 becomes 4000.
  g_rows *= 2;
  // The first loop ended through QV_SHUTDOWN; the flag is cleared so that the second QV_FIREON can
  // run.
  fw::set_server_slot(fw::srv::kShutdown, Value(false));
  t0 = Clock::now();
  fw::QV_FIREON();
  std::printf("backlog of %ld rows served in %.3f s\n", g_rows / 2, std::chrono::duration<double>(Clock::now() - t0).count());
  print_pass_times("no writer");
  delivered = static_cast<long>(fw::table_size(fw::global::kElectrons));
  parts(dir.string());
  table::close_all();
  std::filesystem::remove_all(dir);
  // Success needs both batches delivered, g_rows being the doubled total here, and a sender that
  // exited normally with 0.
  return delivered == g_rows && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
