/*
 * Keeps two tables keyed by upper-cased name, one of procedures and one of text tests, and runs
 * procedures and blocks on dynamic values. Registering writes an entry, a lookup hands out a
 * pointer into the table or null, and call runs what it finds in a frame of its own. An unknown
 * name or a value that is no block ends in raise, whose answer becomes the result.
 */
#include "platform/runtime/procedures.h"

#include <unordered_map>

#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/text.h"

namespace rt {

namespace {
// Built on first use, so a static initialiser in another file can register before this one's
// globals are set up.
std::unordered_map<std::string, Procedure>& table() {
  static std::unordered_map<std::string, Procedure> procs;
  return procs;
}
std::unordered_map<std::string, TextTest>& text_tests() {
  static std::unordered_map<std::string, TextTest> tests;
  return tests;
}
}  // namespace

void register_text_test(std::string_view name, TextTest test) { text_tests()[upper(name)] = test; }

// The pointer survives later insertions, since an unordered_map keeps its elements in place when
// it rehashes; registering the name again overwrites the test it points to.
const TextTest* find_text_test(std::string_view name) {
  auto it = text_tests().find(upper(name));
  return it == text_tests().end() ? nullptr : &it->second;
}

// With two arguments passed, 2 reads m_values[1], while 0 and 3 give the shared empty value.
const Value& Args::operator[](size_t n) const {
  static const Value none;
  return passed(n) ? m_values[n - 1] : none;
}

void register_procedure(std::string_view name, Procedure fn) { table()[upper(name)] = std::move(fn); }

void register_procedures(std::initializer_list<ProcedureEntry> entries) {
  for (const ProcedureEntry& e : entries) register_procedure(e.name, e.fn);
}

bool procedure_exists(std::string_view name) { return find_procedure(name) != nullptr; }

const Procedure* find_procedure(std::string_view name) {
  auto it = table().find(upper(name));
  return it == table().end() ? nullptr : &it->second;
}

Value call(std::string_view name, Args args) {
  std::string key = upper(name);
  const Procedure* fn = find_procedure(key);
  if (!fn) {
    ErrorObject e = make_error(kErrNoFunction, "Undefined function", key);
    e.args = args.values();
    return raise(std::move(e));
  }
  if (calls_too_deep()) return refuse_call(key);
  Procedure copy = *fn;  // the table may change during the call
  FrameGuard frame(key);
  return copy(args);
}

Value eval_block(const Value& v, const ValueList& args) {
  if (!v.is_block()) return argument_error("EVAL", {});
  BlockRef block = v.block();  // keeps the block alive while it runs
  return block->eval(args);
}

}  // namespace rt

namespace rt {

Value argument_error(std::string_view operation, const Args& a) {
  ErrorObject e = make_error(kErrArgument, "Argument error", std::string(operation));
  e.args = a.values();
  return raise(std::move(e));
}

}  // namespace rt
