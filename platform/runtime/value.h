#pragma once
// The one dynamic value of the run-time: empty, number, text, logical, date,
// array, code block, object. Texts are bytes in code page 1256.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/collector.h"

namespace rt {

class Value;
class Array;
class Block;
class Object;

// A date is a Julian day number; day 0 is the empty date.
struct Date {
  int32_t day = 0;
  bool empty() const { return day == 0; }
  friend bool operator==(Date a, Date b) { return a.day == b.day; }
};

using ValueList = std::vector<Value>;
using ArrayRef = std::shared_ptr<Array>;  // arrays are shared by reference
using BlockRef = std::shared_ptr<Block>;
using ObjectRef = std::shared_ptr<Object>;

enum class Type { Empty, Number, Text, Logical, Date, Array, Block, Object };

class Value {
 public:
  Value() = default;
  Value(double n) : m_data(n) {}
  Value(int n) : m_data(static_cast<double>(n)) {}
  Value(long n) : m_data(static_cast<double>(n)) {}
  Value(long long n) : m_data(static_cast<double>(n)) {}
  Value(unsigned n) : m_data(static_cast<double>(n)) {}
  Value(unsigned long n) : m_data(static_cast<double>(n)) {}
  Value(unsigned long long n) : m_data(static_cast<double>(n)) {}
  Value(bool b) : m_data(b) {}
  Value(std::string s) : m_data(std::move(s)) {}
  Value(std::string_view s) : m_data(std::string(s)) {}
  Value(const char* s) : m_data(std::string(s)) {}
  Value(Date d) : m_data(d) {}
  Value(ArrayRef a) : m_data(std::move(a)) {}
  Value(BlockRef b) : m_data(std::move(b)) {}
  Value(ObjectRef o) : m_data(std::move(o)) {}
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&&) noexcept = default;
  ~Value() {
    if (m_data.index() >= static_cast<size_t>(Type::Array)) release();
  }

  // A new array of n empty slots (or of the values given).
  static Value array(size_t n = 0);
  static Value array(ValueList items);

  Type type() const { return static_cast<Type>(m_data.index()); }
  // "U", "N", "C", "L", "D", "A", "B", "O"
  char type_letter() const;

  bool is_empty() const { return type() == Type::Empty; }
  bool is_number() const { return type() == Type::Number; }
  bool is_text() const { return type() == Type::Text; }
  bool is_logical() const { return type() == Type::Logical; }
  bool is_date() const { return type() == Type::Date; }
  bool is_array() const { return type() == Type::Array; }
  bool is_block() const { return type() == Type::Block; }
  bool is_object() const { return type() == Type::Object; }

  // Accessors for the kind the caller has checked; wrong kinds give the
  // kind's empty value (0, "", false, empty date, null). The first three
  // are inline: a filter reads them for every record.
  double number() const {
    const double* n = std::get_if<double>(&m_data);
    return n ? *n : 0.0;
  }
  const std::string& text() const {
    const std::string* s = std::get_if<std::string>(&m_data);
    return s ? *s : no_text();
  }
  bool logical() const {
    const bool* b = std::get_if<bool>(&m_data);
    return b ? *b : false;
  }
  bool is_true() const { return logical(); }  // the logical value true; no other kind is
  Date date() const;
  const ArrayRef& array_ref() const;
  const BlockRef& block() const;
  const ObjectRef& object() const;

  // Array slots, 1-based. No bound checks here: see rt::array_get/array_set.
  ValueList& items() const;

 private:
  using Data = std::variant<std::monostate, double, std::string, bool, Date, ArrayRef, BlockRef, ObjectRef>;
  static const std::string& no_text();
  // Frees an array, block or object whose last holder this is without
  // recursion, however deep the values it holds nest.
  void release() noexcept;
  Data m_data;
};

// An array's slots, shared by reference and known to the collector.
class Array final : public Container, public ValueList {
 public:
  using ValueList::ValueList;
  Array() = default;
  explicit Array(ValueList items) : ValueList(std::move(items)) {}
  void trace(std::vector<Container*>& refs) const override;
  void drop_references() override;
};

// The empty value of each field kind, as a table reads at its end.
Value empty_of(Type t);

}  // namespace rt
