#pragma once
// What the messaging tests share: the framework fixture with the messaging
// layer installed, and short ways to define servers, vetoes, channels and
// connections as a framework program does.
#include <string>
#include <vector>

#include "framework/messaging/messaging.h"
#include "tests/framework/core/framework_support.h"

namespace msg_test {

class MessagingTest : public fw_test::FrameworkTest {
 protected:
  void SetUp() override;

  void server(const std::string& name);
  void mode(int flag3);
  // A veto of the current server bound to Circuits\<name>C\<name>B\<name>R,
  // whose code is the procedure `code` (called with no arguments).
  void veto(const std::string& name, const std::string& code);
  // A channel of the current server on the subshell atom/shell/subshell.
  void channel(const std::string& name, const std::string& atom, const std::string& shell,
               const std::string& subshell);
  // A connection of the current server bound to DATA/K/P/MYCON with these targets.
  void connection(const std::string& name, const std::vector<std::string>& targets);
  // Atom, shell and subshell records of the current server, as the data
  // constructors append them.
  void subshell_records(const std::string& atom, const std::string& shell, const std::string& subshell);
  void select_server(int index);
};

}  // namespace msg_test
