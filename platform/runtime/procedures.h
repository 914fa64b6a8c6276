#pragma once
// The procedure table: every procedure of the system is a C++ function
// registered under its upper-case name and callable by name with dynamic
// arguments.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace rt {

// Arguments of a call, numbered from 1 like the system's parameters. count()
// is the number actually passed (an empty trailing argument counts).
class Args {
 public:
  Args() = default;
  Args(ValueList values) : m_values(std::move(values)) {}
  Args(std::initializer_list<Value> values) : m_values(values) {}

  size_t count() const { return m_values.size(); }
  // 1-based; the empty value past the last.
  const Value& operator[](size_t n) const;
  bool passed(size_t n) const { return n >= 1 && n <= m_values.size(); }
  const ValueList& values() const { return m_values; }
  ValueList& values() { return m_values; }

 private:
  ValueList m_values;
};

using Procedure = std::function<Value(Args&)>;

// Registers (or replaces) the procedure under the upper-cased name.
void register_procedure(std::string_view name, Procedure fn);
bool procedure_exists(std::string_view name);
// Null when none is registered.
const Procedure* find_procedure(std::string_view name);

// Calls by name with a frame of its own. An unknown name raises "undefined
// function" (code 12) and returns the handler's answer.
Value call(std::string_view name, Args args = {});

// Registers a group of procedures once, at first use: each layer keeps its
// table in one place and calls this from an initialiser.
struct ProcedureEntry {
  const char* name;
  Value (*fn)(Args&);
};
void register_procedures(std::initializer_list<ProcedureEntry> entries);

}  // namespace rt
