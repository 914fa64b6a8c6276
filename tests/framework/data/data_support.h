#pragma once
// What the data store's tests share: the framework fixture with code texts
// run in the system's own syntax, and records of the store written straight
// into their tables, as the constructors make them.
#include <string>
#include <vector>

#include "platform/runtime/value.h"
#include "tests/framework/core/framework_support.h"

namespace data_test {

struct DataTest : fw_test::FrameworkTest {
  void SetUp() override;
  // Runs the expressions in turn, as one code text; the last one's value.
  rt::Value eval(const std::string& text);
  // The console's lines since the last clear of the capture.
  std::vector<std::string> console_lines();
  // The console lines written since the last call, and the capture cleared.
  std::vector<std::string> take_lines();
  // The QV_VARS positions in the element domain.
  std::vector<double> domain();
  // The names of the electrons of QV_VARS, in table order.
  std::vector<std::string> electron_names();

  // Each raises the current server's counter and appends the record with
  // the parents the counters name; each returns the new id.
  double atom(const rt::Value& name);
  double shell(const rt::Value& name);
  double subshell(const rt::Value& name);
  double electron(int type, const rt::Value& name, const rt::Value& value = rt::Value("NULL"));
  // An electron with the ids given (any of them may be the empty id).
  void electron_at(const rt::Value& server, const rt::Value& atom_id, const rt::Value& shell_id,
                   const rt::Value& subshell_id, int type, const rt::Value& name, const rt::Value& value);
  // A vessel atom of the vessel id given.
  void vessel_atom(double vessel_id, const rt::Value& name);

  // A slot of QV_SYSMEM.
  rt::Value mem_slot(int n) const;
  // A slot of the electron at a QV_VARS position.
  rt::Value electron_slot(size_t pos, int slot) const;
};

}  // namespace data_test
