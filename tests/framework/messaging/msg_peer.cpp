// A framework server in a process of its own, for the tests that run several
// such processes on one shared folder (made with "mkdbf shared DIR").
//
//   msg_peer receive DIR NAME ROWS [refuse=PEER] [until=VALUE]
//       A server at message level 2 whose receive veto accepts every connect
//       (refuses PEER's) and logs what arrives. After its first service step
//       it writes DIR/NAME.ready; its firing loop then serves until its
//       cursor has reached row ROWS of the message table (0: no such end),
//       or the data value VALUE has arrived (or 240 s passed).
//       At the end it writes DIR/NAME.out: the log, then one line
//       "value V" for each data block received, in order.
//   msg_peer send DIR NAME TARGET COUNT [veto=V] [disconnect]
//       A server that connects to TARGET, sends COUNT data requests
//       "NAME-1" ... "NAME-COUNT", then the veto V and the disconnect when
//       asked for, and ends.
// Exit code 0 when all went as asked; 2 on the time limit; 3 on a run-time error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "framework/messaging/messaging.h"
#include "platform/expr/expr.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace {

using rt::Value;

std::vector<std::string> g_log;
std::string g_refuse;
std::string g_until;
long g_rows = 0;
bool g_timed_out = false;
std::chrono::steady_clock::time_point g_deadline;

void set_flag3(int mode) { rt::var_set(fw::global::kFlag3, Value(mode)); }

std::string trimmed(const Value& v) {
  std::string s = v.is_text() ? v.text() : std::string();
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

Value receive_veto(rt::Args&) {
  if (fw::msg::QV_RTCON().logical()) {
    std::string peer = trimmed(fw::msg::QV_GSSNAME());
    g_log.push_back("connect " + peer);
    if (peer == g_refuse) fw::msg::QV_REFCON();
    else fw::msg::QV_ACCCON();
  } else if (fw::msg::QV_RTSD().logical()) {
    g_log.push_back("data");
  } else if (fw::msg::QV_RTSV().logical()) {
    g_log.push_back("veto");
  }
  return Value();
}

Value named_veto(rt::Args&) {
  g_log.push_back("named");
  return Value();
}

bool until_value_arrived() {
  if (g_until.empty()) return false;
  rt::ArrayRef vars = fw::table_of(fw::global::kElectrons);
  return vars && !vars->empty() && fw::slot(vars->back(), fw::electron::kValue).text() == g_until;
}

Value tick(rt::Args&) {
  if (g_rows > 0 && fw::server_slot(fw::srv::kLastMessageRow).number() >= static_cast<double>(g_rows)) fw::QV_SHUTDOWN();
  if (until_value_arrived()) fw::QV_SHUTDOWN();
  if (std::chrono::steady_clock::now() > g_deadline) {
    g_timed_out = true;
    fw::QV_SHUTDOWN();
  }
  return Value();
}

void start(const std::string& dir, const std::string& name) {
  expr::register_library();
  fw::install();
  fw::msg::install();
  table::install();
  rt::set_error_handler(Value(rt::native_block([](const rt::ValueList& args) {
    auto e = std::dynamic_pointer_cast<rt::ErrorObject>(args.at(0).object());
    std::fprintf(stderr, "run-time error %d: %s (%s)\n", e ? e->gencode : 0, e ? e->description.text().c_str() : "",
                 e ? e->operation.c_str() : "");
    std::exit(3);
    return Value(false);
  })));
  fw::QV_ON();
  fw::msg::QV_SVSP(Value(dir));
  fw::msg::QV_SVSL(Value("2"));
  fw::QV_NEWSERVER(Value(name), Value("Slave"), Value("000"));
}

// The subshell DATA/K/S of the input channel.
void input_subshell() {
  rt::var_set(fw::global::kFlag, Value(1));
  rt::var_set(fw::global::kFlag2, Value(1));
  rt::var_set(fw::global::kFlag3, Value(0));
  fw::QV_NEWATOM(Value("DATA"));
  fw::QV_NEWSHELL(Value("K"));
  fw::QV_NEWSUBSHELL(Value("S"));
  rt::var_set(fw::global::kFlag, Value(4));
  rt::var_set(fw::global::kFlag2, Value(3));
}

void define_veto(const std::string& name, const std::string& code) {
  set_flag3(3);
  fw::msg::QV_NEWVETO(Value(name));
  fw::QV_NEWCIRCUIT(Value("VC"));
  fw::QV_NEWBRANCH(Value("VB"));
  fw::QV_NRESIS(Value(name));
  fw::QV_NEWR(Value(code + "()"), Value("Circuits\\VC\\VB\\" + name));
}

int receive(const std::string& dir, const std::string& name, long rows) {
  rt::register_procedure("PEER_RECEIVE", receive_veto);
  rt::register_procedure("PEER_NAMED", named_veto);
  rt::register_procedure("PEER_TICK", tick);
  g_rows = rows;
  input_subshell();
  define_veto("RECV", "PEER_RECEIVE");
  define_veto("NAMEDVETO", "PEER_NAMED");
  fw::msg::QV_NEWCHANNEL(Value("INPUT"));
  fw::QV_NEWATOM(Value("DATA"));
  fw::QV_NEWSHELL(Value("K"));
  fw::QV_NEWSUBSHELL(Value("S"));
  fw::msg::QV_RECVETO(Value("RECV"));
  fw::msg::QV_SICH(Value("INPUT"));
  // The circuit whose one resistance watches for the end.
  set_flag3(2);
  fw::QV_NEWCIRCUIT(Value("MAIN"));
  fw::QV_MSWITCH(Value("ON"));
  fw::QV_NEWBRANCH(Value("B"));
  fw::QV_BSWITCH(Value("ON"));
  fw::QV_NRESIS(Value("TICK"));
  fw::QV_NEWR(Value("PEER_TICK()"), Value("Circuits\\MAIN\\B\\TICK"));

  fw::msg::QV_CVSER();  // the first step: rows already there are not served
  std::ofstream(dir + "/" + name + ".ready") << "ready\n";
  g_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  fw::QV_FIREON();

  std::ofstream out(dir + "/" + name + ".out");
  for (const std::string& line : g_log) out << line << "\n";
  for (const Value& e : *fw::table_of(fw::global::kElectrons))
    if (fw::same_number(fw::slot(e, fw::electron::kServer), fw::current_server_index()))
      out << "value " << fw::slot(e, fw::electron::kValue).text() << "\n";
  return g_timed_out ? 2 : 0;
}

int send(const std::string& name, const std::string& target, long count, const std::vector<std::string>& extra) {
  set_flag3(4);
  fw::msg::QV_NEWCONNECTION(Value("MYCON"));
  for (auto [value, k] : {std::pair{"DATA", 5}, {"K", 6}, {"P", 7}, {"MYCON", 8}})
    fw::msg::QV_CONSET(Value(value), Value(k));
  fw::msg::QV_CONSERVER(Value(target));
  fw::msg::QV_SCC(Value("DATA"), Value("K"), Value("P"), Value("MYCON"));
  fw::msg::QV_CCONNECT();
  for (long i = 1; i <= count; ++i) fw::msg::QV_CSD(Value(name + "-" + std::to_string(i)));
  for (const std::string& e : extra) {
    if (e.rfind("veto=", 0) == 0) fw::msg::QV_CSV(Value(e.substr(5)));
    else if (e == "disconnect") fw::msg::QV_CDISCONNECT();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.size() >= 4 && a[0] == "receive") {
    start(a[1], a[2]);
    for (size_t i = 4; i < a.size(); ++i)
      if (a[i].rfind("refuse=", 0) == 0) g_refuse = a[i].substr(7);
      else if (a[i].rfind("until=", 0) == 0) g_until = a[i].substr(6);
    return receive(a[1], a[2], std::atol(a[3].c_str()));
  }
  if (a.size() >= 5 && a[0] == "send") {
    start(a[1], a[2]);
    return send(a[2], a[3], std::atol(a[4].c_str()), std::vector<std::string>(a.begin() + 5, a.end()));
  }
  std::fprintf(stderr, "usage: msg_peer receive DIR NAME ROWS [refuse=PEER] [until=VALUE] | send DIR NAME TARGET COUNT [veto=V] [disconnect]\n");
  return 1;
}
