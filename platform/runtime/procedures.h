#pragma once
// The procedure table: every procedure of the system is a C++ function
// registered under its upper-case name and callable by name with dynamic
// arguments.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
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

// A procedure that only tests texts may give that test as well: an
// expression then runs it on the arguments' texts as they lie (a field's
// bytes, a constant), without building values or a call level. It needs
// exactly `arity` arguments, all texts; any other call runs the procedure
// itself, with its call level, which reports what is wrong.
//
// A test may also be made ready once for the constant arguments of one call
// in an expression (a filter compiled once, run for every record): prepare
// gets each argument's constant text, or nothing for one that is read each
// time, and gives the test to run instead, or null (then `test` runs). The
// constants' texts stay where they are while the prepared test lives.
class PreparedTextTest {
 public:
  virtual ~PreparedTextTest() = default;
  virtual bool test(const std::string_view* texts) const = 0;
};
using TextConstant = std::optional<std::string_view>;
struct TextTest {
  size_t arity = 0;
  bool (*test)(const std::string_view* texts) = nullptr;
  std::unique_ptr<PreparedTextTest> (*prepare)(const TextConstant* constants) = nullptr;
};
void register_text_test(std::string_view name, TextTest test);
// Null when the procedure has none; the entry stays where it is.
const TextTest* find_text_test(std::string_view name);

// Registers a group of procedures once, at first use: each layer keeps its
// table in one place and calls this from an initialiser.
struct ProcedureEntry {
  const char* name;
  Value (*fn)(Args&);
};
void register_procedures(std::initializer_list<ProcedureEntry> entries);

// The one way to make a procedure of a C++ function: `{"NAME", rt::adapt<NAME>}`.
// F takes either the call's arguments whole (`Value F(Args&)`, for a
// procedure that needs the count passed) or each by position as
// `const Value&` (a missing one is the empty value); it returns a Value (or
// what a Value is made from: a number, a logical, a text) or nothing (the
// call then yields the empty value).
namespace detail {
template <typename Fn>
struct Adapter;
template <typename R, typename... P>
struct Adapter<R (*)(P...)> {
  template <R (*F)(P...)>
  static Value call(Args& a) {
    if constexpr (sizeof...(P) == 1 && (std::is_same_v<P, Args&> && ...)) {
      if constexpr (std::is_void_v<R>) {
        F(a);
        return Value();
      } else {
        return F(a);
      }
    } else {
      static_assert((std::is_same_v<P, const Value&> && ...),
                    "a procedure takes Args& or const Value& arguments");
      return invoke<F>(a, std::index_sequence_for<P...>{});
    }
  }
  template <R (*F)(P...), size_t... I>
  static Value invoke(Args& a, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      F(a[I + 1]...);
      return Value();
    } else {
      return F(a[I + 1]...);
    }
  }
};
}  // namespace detail

template <auto F>
Value adapt(Args& a) {
  return detail::Adapter<decltype(F)>::template call<F>(a);
}

// Raises the run-time's argument error (code 1) for the named operation
// with the call's arguments, and returns the handler's answer.
Value argument_error(std::string_view operation, const Args& a);

}  // namespace rt
