/*
 * Runs code texts through the expression evaluator and copies results out of the system's global
 * arrays into plain vectors, which tests can compare whole.
 */
#include "tests/framework_data/data_support.h"

#include "framework/slots.h"
#include "platform/expr/expr.h"

namespace data_test {

void DataTest::SetUp() {
  FrameworkTest::SetUp();
  eval("QV_NEWSERVER('Server1', 'Slave', '000')");
}

// The added parentheses make a comma-separated text one expression list, whose value is that of
// its last member.
rt::Value DataTest::eval(const std::string& text) { return expr::evaluate("(" + text + ")"); }

std::vector<std::string> DataTest::console_lines() {
  std::vector<std::string> lines;
  for (const auto& l : console().lines) lines.push_back(l.text);
  return lines;
}

std::vector<double> DataTest::domain() {
  std::vector<double> out;
  // The fw constants count from 1 and items() from 0, hence the minus 1.
  rt::Value d = global(fw::global::kSysMem).items()[fw::mem::kElementDomain - 1];
  for (const rt::Value& v : d.items()) out.push_back(v.number());
  return out;
}

std::vector<std::string> DataTest::electron_names() {
  std::vector<std::string> out;
  for (const rt::Value& e : global(fw::global::kElectrons).items()) out.push_back(e.items()[fw::electron::kName - 1].text());
  return out;
}

}  // namespace data_test
