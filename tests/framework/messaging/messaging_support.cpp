/*
 * Builds messaging records by calling the framework's own constructors, with three global flags
 * deciding what those calls do. The veto, channel and connection helpers set the flags through
 * mode() first, so the shared constructors after them fill in the record just made. The flags stay
 * as the last helper left them, so a test that mixes helpers with direct calls must set its mode
 * again.
 */
#include "tests/framework/messaging/messaging_support.h"

#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/runtime/variables.h"

namespace msg_test {

using rt::Value;

void MessagingTest::SetUp() {
  FrameworkTest::SetUp();
  fw::msg::install();
}

void MessagingTest::server(const std::string& name) { fw::QV_NEWSERVER(Value(name), Value("Slave"), Value("000")); }

// Veto, channel and connection names only: no data records, no reaction items.
void MessagingTest::mode(int flag3) {
  rt::var_set(fw::global::kFlag, Value(4));
  rt::var_set(fw::global::kFlag2, Value(3));
  rt::var_set(fw::global::kFlag3, Value(flag3));
}

void MessagingTest::veto(const std::string& name, const std::string& code) {
  mode(3);
  fw::msg::QV_NEWVETO(Value(name));
  fw::QV_NEWCIRCUIT(Value(name + "C"));
  fw::QV_NEWBRANCH(Value(name + "B"));
  fw::QV_NRESIS(Value(name + "R"));
  // For name "V" and code "P" this binds "P()" to Circuits\VC\VB\VR, the same three names the
  // calls above gave the veto.
  fw::QV_NEWR(Value(code + "()"), Value("Circuits\\" + name + "C\\" + name + "B\\" + name + "R"));
}

void MessagingTest::channel(const std::string& name, const std::string& atom, const std::string& shell,
                            const std::string& subshell) {
  mode(3);
  fw::msg::QV_NEWCHANNEL(Value(name));
  fw::msg::QV_CHTYPE(Value("Input"));
  fw::QV_NEWATOM(Value(atom));
  fw::QV_NEWSHELL(Value(shell));
  fw::QV_NEWSUBSHELL(Value(subshell));
}

void MessagingTest::connection(const std::string& name, const std::vector<std::string>& targets) {
  mode(4);
  fw::msg::QV_NEWCONNECTION(Value(name));
  fw::QV_NEWATOM(Value("DATA"));
  fw::QV_NEWSHELL(Value("K"));
  fw::QV_NEWSUBSHELL(Value("P"));
  // The shared constructors above fill only atom, shell and subshell; the electron name goes in by
  // number, as 8.
  fw::msg::QV_CONSET(Value("MYCON"), Value(8));
  for (const std::string& t : targets) fw::msg::QV_CONSERVER(Value(t));
}

void MessagingTest::subshell_records(const std::string& atom, const std::string& shell, const std::string& subshell) {
  rt::var_set(fw::global::kFlag, Value(1));
  rt::var_set(fw::global::kFlag2, Value(1));
  // With 0 here the three calls append data records without renaming a current channel or
  // connection.
  rt::var_set(fw::global::kFlag3, Value(0));
  fw::QV_NEWATOM(Value(atom));
  fw::QV_NEWSHELL(Value(shell));
  fw::QV_NEWSUBSHELL(Value(subshell));
}

void MessagingTest::select_server(int index) { fw::set_current_server(Value(index)); }

}  // namespace msg_test
