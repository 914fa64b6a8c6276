#include "tests/framework/data/data_support.h"

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/slots.h"
#include "platform/expr/expr.h"

namespace data_test {

namespace g = fw::global;

void DataTest::SetUp() {
  FrameworkTest::SetUp();
  eval("QV_NEWSERVER('Server1', 'Slave', '000')");
}

rt::Value DataTest::eval(const std::string& text) { return expr::evaluate("(" + text + ")"); }

std::vector<std::string> DataTest::console_lines() {
  std::vector<std::string> lines;
  for (const auto& l : console().lines) lines.push_back(l.text);
  return lines;
}

std::vector<std::string> DataTest::take_lines() {
  std::vector<std::string> lines = console_lines();
  console().lines.clear();
  return lines;
}

std::vector<double> DataTest::domain() {
  std::vector<double> out;
  rt::Value d = global(g::kSysMem).items()[fw::mem::kElementDomain - 1];
  for (const rt::Value& v : d.items()) out.push_back(v.number());
  return out;
}

std::vector<std::string> DataTest::electron_names() {
  std::vector<std::string> out;
  for (const rt::Value& e : global(g::kElectrons).items()) out.push_back(e.items()[fw::electron::kName - 1].text());
  return out;
}

namespace {
rt::Value next_id(int counter) {
  rt::Value id(fw::server_slot(counter).number() + 1);
  fw::set_server_slot(counter, id);
  return id;
}
}  // namespace

double DataTest::atom(const rt::Value& name) {
  rt::Value id = next_id(fw::srv::kLastAtomId);
  fw::table_append(g::kAtoms, rt::Value::array({fw::current_server_index(), id, name}));
  return id.number();
}

double DataTest::shell(const rt::Value& name) {
  rt::Value id = next_id(fw::srv::kLastShellId);
  fw::table_append(g::kShells,
                   rt::Value::array({fw::current_server_index(), fw::server_slot(fw::srv::kLastAtomId), id, name}));
  return id.number();
}

double DataTest::subshell(const rt::Value& name) {
  rt::Value id = next_id(fw::srv::kLastSubshellId);
  fw::table_append(g::kSubshells, rt::Value::array({fw::current_server_index(), fw::server_slot(fw::srv::kLastAtomId),
                                                    fw::server_slot(fw::srv::kLastShellId), id, name}));
  return id.number();
}

double DataTest::electron(int type, const rt::Value& name, const rt::Value& value) {
  rt::Value id = next_id(fw::srv::kLastElectronId);
  fw::table_append(g::kElectrons,
                   rt::Value::array({fw::current_server_index(), fw::server_slot(fw::srv::kLastAtomId),
                                     fw::server_slot(fw::srv::kLastShellId), fw::server_slot(fw::srv::kLastSubshellId),
                                     id, rt::Value(type), name, value}));
  return id.number();
}

void DataTest::electron_at(const rt::Value& server, const rt::Value& atom_id, const rt::Value& shell_id,
                           const rt::Value& subshell_id, int type, const rt::Value& name, const rt::Value& value) {
  rt::Value id = next_id(fw::srv::kLastElectronId);
  fw::table_append(g::kElectrons,
                   rt::Value::array({server, atom_id, shell_id, subshell_id, id, rt::Value(type), name, value}));
}

void DataTest::vessel_atom(double vessel_id, const rt::Value& name) {
  fw::table_append(g::kVesselAtoms, rt::Value::array({fw::current_server_index(), rt::Value(vessel_id), name}));
}

rt::Value DataTest::mem_slot(int n) const { return global(g::kSysMem).items().at(static_cast<size_t>(n) - 1); }

rt::Value DataTest::electron_slot(size_t pos, int slot) const { return record_slot(g::kElectrons, pos, slot); }

}  // namespace data_test
