#include "tests/framework_data/data_support.h"

#include "framework/data/install.h"
#include "framework/framework.h"
#include "framework/slots.h"
#include "framework/state.h"
#include "platform/expr/expr.h"

namespace data_test {

namespace g = fw::global;

void DataTest::SetUp() {
  FrameworkTest::SetUp();
  fw::data::install();
  fw::QV_NEWSERVER(rt::Value("Server1"), rt::Value("Slave"), rt::Value("000"));
}

rt::Value DataTest::eval(std::string_view text) { return expr::evaluate("(" + std::string(text) + ")"); }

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

std::vector<std::string> DataTest::electron_names() const {
  std::vector<std::string> names;
  for (size_t i = 1; i <= size_of(g::kElectrons); ++i) names.push_back(electron_slot(i, fw::electron::kName).text());
  return names;
}

std::vector<std::string> DataTest::take_lines() {
  std::vector<std::string> lines;
  for (const auto& l : console().lines) lines.push_back(l.text);
  console().lines.clear();
  return lines;
}

}  // namespace data_test
