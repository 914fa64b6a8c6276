/*
 * Builds messaging fixtures for tests by driving the framework's own procedures and tables. SetUp
 * prepares the base fixture before installing messaging; the helpers then act on shared framework
 * state, so the selected server and the order of calls matter.
 */
#include "tests/messaging/messaging_support.h"

#include "framework/framework.h"
#include "framework/messaging/veto_names.h"
#include "framework/slots.h"
#include "framework/state.h"
#include "platform/runtime/variables.h"

namespace msg_test {

using rt::Value;

void MessagingTest::SetUp() {
  FrameworkTest::SetUp();
  msg::install();
}

void MessagingTest::server(const std::string& name) { fw::QV_NEWSERVER(Value(name), Value("Slave"), Value("000")); }

void MessagingTest::mode(int flag3) { rt::var_set(fw::global::kFlag3, Value(flag3)); }

// With name "V" and code "F", this makes circuit "VC", branch "VB" and resistance "VR", then adds
// the line "F()" at "Circuits\VC\VB\VR".
void MessagingTest::veto(const std::string& name, const std::string& code) {
  mode(3);
  msg::QV_NEWVETO(Value(name));
  fw::QV_NEWCIRCUIT(Value(name + "C"));
  fw::QV_NEWBRANCH(Value(name + "B"));
  fw::QV_NRESIS(Value(name + "R"));
  fw::QV_NEWR(Value(code + "()"), Value("Circuits\\" + name + "C\\" + name + "B\\" + name + "R"));
}

void MessagingTest::channel(const std::string& name, const std::string& atom, const std::string& shell,
                            const std::string& subshell) {
  mode(3);
  // The calls below carry no channel name, so this one has to come first.
  msg::QV_NEWCHANNEL(Value(name));
  msg::QV_CHTYPE(Value("Input"));
  msg::name_subshell_part(msg::SubshellName::Atom, Value(atom));
  msg::name_subshell_part(msg::SubshellName::Shell, Value(shell));
  msg::name_subshell_part(msg::SubshellName::Subshell, Value(subshell));
}

void MessagingTest::connection(const std::string& name, const std::vector<std::string>& targets) {
  // The flag stays at 4 afterwards; veto and channel set their own 3 again.
  mode(4);
  msg::QV_NEWCONNECTION(Value(name));
  msg::name_subshell_part(msg::SubshellName::Atom, Value("DATA"));
  msg::name_subshell_part(msg::SubshellName::Shell, Value("K"));
  msg::name_subshell_part(msg::SubshellName::Subshell, Value("P"));
  msg::QV_CONSET(Value("MYCON"), Value(8));
  // An empty target list leaves the connection without any QV_CONSERVER call.
  for (const std::string& t : targets) msg::QV_CONSERVER(Value(t));
}

void MessagingTest::subshell_records(const std::string& atom, const std::string& shell, const std::string& subshell) {
  // Advances the stored counter and returns the new value: a slot holding 4 becomes 5, and the
  // record gets id 5.
  auto next = [](int n) {
    Value id(fw::server_slot(n).number() + 1);
    fw::set_server_slot(n, id);
    return id;
  };
  Value a = next(fw::srv::kLastAtomId), s = next(fw::srv::kLastShellId), ss = next(fw::srv::kLastSubshellId);
  Value me = fw::current_server_index();
  // Each deeper row repeats its parents' ids, which ties the three records together under the
  // current server.
  fw::table_append(fw::global::kAtoms, Value::array({me, a, Value(atom)}));
  fw::table_append(fw::global::kShells, Value::array({me, a, s, Value(shell)}));
  fw::table_append(fw::global::kSubshells, Value::array({me, a, s, ss, Value(subshell)}));
}

void MessagingTest::select_server(int index) { fw::set_current_server(Value(index)); }

}  // namespace msg_test
