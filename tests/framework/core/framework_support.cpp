/*
 * Puts the framework into a fresh state before a test, clears it afterwards, and gives tests the
 * means to read the result. Code texts reach the probe under the registered name PROBE; its
 * entries go into the one list behind probe_log(), which SetUp empties. Globals are read by name
 * through the runtime, and values are compared and printed by two recursive functions, so a failed
 * comparison shows both sides. SetUp clears the public variables before QV_ON creates the
 * framework's own, so that order must stay.
 */
#include "tests/framework/core/framework_support.h"

#include "framework/constructors/constructors.h"
#include "framework/core/framework.h"
#include "framework/data/install.h"
#include "platform/expr/expr.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace fw_test {

namespace {

// PROBE(name, ...): logs its arguments joined by "/", and shuts the current
// server down when the log reaches g_shutdown_at entries.
rt::Value probe(rt::Args& a) {
  // rt::Args counts from 1, so PROBE('in', 2.7, .T.) logs "in/2/T": the cast drops the fraction.
  // NIL and lists become "?".
  std::string entry;
  for (size_t i = 1; i <= a.count(); ++i) {
    if (i > 1) entry += "/";
    const rt::Value& v = a[i];
    if (v.is_text()) entry += v.text();
    else if (v.is_number()) entry += std::to_string(static_cast<long long>(v.number()));
    else if (v.is_logical()) entry += v.logical() ? "T" : "F";
    else entry += "?";
  }
  probe_log().push_back(entry);
  // The entry is already in the log here, so a limit of 2 shuts down during the second probe.
  // Testing for equality means later probes do not shut down again.
  if (g_shutdown_at && probe_log().size() == g_shutdown_at) fw::QV_SHUTDOWN();
  return rt::Value(entry);
}

}  // namespace

size_t g_shutdown_at = 0;

std::string show(const rt::Value& v) {
  switch (v.type()) {
    case rt::Type::Empty: return "NIL";
    // std::to_string writes six decimals, so 5 is shown as 5.000000; expected texts built with
    // show() must contain them.
    case rt::Type::Number: return std::to_string(v.number());
    case rt::Type::Text: return '"' + v.text() + '"';
    case rt::Type::Logical: return v.logical() ? ".T." : ".F.";
    case rt::Type::Array: {
      std::string s = "{";
      for (size_t i = 0; i < v.items().size(); ++i) s += (i ? ", " : "") + show(v.items()[i]);
      return s + "}";
    }
    default: return std::string(1, v.type_letter());
  }
}

namespace {
bool same_value(const rt::Value& a, const rt::Value& b) {
  // Types are compared first, so 0, .F. and NIL never pass for one another.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case rt::Type::Empty: return true;
    case rt::Type::Number: return a.number() == b.number();
    case rt::Type::Text: return a.text() == b.text();
    case rt::Type::Logical: return a.logical() == b.logical();
    case rt::Type::Array:
      if (a.items().size() != b.items().size()) return false;
      for (size_t i = 0; i < a.items().size(); ++i)
        if (!same_value(a.items()[i], b.items()[i])) return false;
      return true;
    // A type without a case above, such as a block, is unequal even to itself.
    default: return false;
  }
}
}  // namespace

::testing::AssertionResult same(const rt::Value& got, const rt::Value& want) {
  if (same_value(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
}

std::vector<std::string>& probe_log() {
  static std::vector<std::string> log;
  return log;
}

void define(const std::string& name, std::function<rt::Value(rt::Args&)> fn) {
  rt::register_procedure(name, std::move(fn));
}

void FrameworkTest::SetUp() {
  fw::install();
  fw::install_data();
  fw::install_constructors();
  expr::register_library();
  table::install();
  define("PROBE", probe);
  probe_log().clear();
  g_shutdown_at = 0;
  auto console = std::make_unique<con::CapturingConsole>();
  // The plain pointer has to be taken before the move; it is usable only while this console stays
  // installed, which TearDown ends.
  m_console = console.get();
  con::set_console(std::move(console));
  rt::set_error_handler(rt::Value(rt::BlockRef(recorder)));
  rt::clear_publics();
  fw::QV_ON();
}

void FrameworkTest::TearDown() {
  table::close_all();
  rt::set_error_handler(rt::Value());
  con::set_console(std::make_unique<con::NullConsole>());
  rt::clear_publics();
}

std::vector<int> FrameworkTest::error_codes() const { return recorder->codes(); }

rt::Value FrameworkTest::global(std::string_view name) const {
  rt::Value v;
  rt::var_get(name, v);
  return v;
}

rt::Value FrameworkTest::record_slot(std::string_view table, size_t pos, int slot) const {
  rt::Value t = global(table);
  // Positions and slots count from 1. A miss gives a marker text instead of an access out of
  // range, so same() fails with a readable message.
  if (!t.is_array() || pos < 1 || pos > t.items().size()) return rt::Value("<no record>");
  const rt::Value& r = t.items()[pos - 1];
  if (!r.is_array() || slot < 1 || static_cast<size_t>(slot) > r.items().size()) return rt::Value("<no slot>");
  return r.items()[slot - 1];
}

size_t FrameworkTest::size_of(std::string_view table) const { return global(table).items().size(); }

std::vector<std::string> FrameworkTest::ending(const std::string& text) {
  // Lines written before the call are skipped by starting at this count.
  size_t before = console().lines.size();
  try {
    expr::evaluate(text);
  } catch (const rt::ProcessEnded&) {
    std::vector<std::string> lines;
    for (size_t i = before; i < console().lines.size(); ++i) lines.push_back(console().lines[i].text);
    return lines;
  }
  // ADD_FAILURE does not leave the test; the caller goes on with an empty list.
  ADD_FAILURE() << text << " did not end the program";
  return {};
}

}  // namespace fw_test
