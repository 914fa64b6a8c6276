#include "platform/runtime/value.h"

namespace rt {

Value Value::array(size_t n) { return Value(std::make_shared<Array>(n)); }
Value Value::array(ValueList items) { return Value(std::make_shared<Array>(std::move(items))); }

void Array::trace(std::vector<Container*>& refs) const {
  for (const Value& v : *this) trace_value(v, refs);
}

void Array::drop_references() {
  ValueList dropped;
  dropped.swap(*this);
}

char Value::type_letter() const {
  static constexpr char letters[] = {'U', 'N', 'C', 'L', 'D', 'A', 'B', 'O'};
  return letters[m_data.index()];
}

// What a freed container held is freed in turn in a loop here: the last
// holders met while freeing wait in a list instead of freeing theirs at once,
// which for a chain as deep as its length would recurse that deep.
void Value::release() noexcept {
  const bool last = std::visit(
      [](const auto& held) {
        if constexpr (requires { held.use_count(); }) return held.use_count() == 1;
        else return false;
      },
      m_data);
  if (!last) return;
  thread_local std::vector<Data>* waiting = nullptr;  // while a container of this thread is freed
  if (waiting) {
    waiting->push_back(std::move(m_data));
    return;
  }
  std::vector<Data> list;
  waiting = &list;
  { Data freed = std::move(m_data); }
  while (!list.empty()) {
    Data freed = std::move(list.back());
    list.pop_back();
  }
  waiting = nullptr;
}

const std::string& Value::no_text() {
  static const std::string none;
  return none;
}

Date Value::date() const {
  const Date* d = std::get_if<Date>(&m_data);
  return d ? *d : Date{};
}

const ArrayRef& Value::array_ref() const {
  static const ArrayRef none;
  const ArrayRef* a = std::get_if<ArrayRef>(&m_data);
  return a ? *a : none;
}

const BlockRef& Value::block() const {
  static const BlockRef none;
  const BlockRef* b = std::get_if<BlockRef>(&m_data);
  return b ? *b : none;
}

const ObjectRef& Value::object() const {
  static const ObjectRef none;
  const ObjectRef* o = std::get_if<ObjectRef>(&m_data);
  return o ? *o : none;
}

ValueList& Value::items() const {
  // A value that is no array has no slots: callers get an empty list, made
  // empty again on every call. Not thread_local: a statically linked Windows
  // program frees such objects at a thread's end after their memory is gone.
  static ValueList scratch;
  const ArrayRef& a = array_ref();
  if (!a) {
    scratch.clear();
    return scratch;
  }
  return *a;
}

Value empty_of(Type t) {
  switch (t) {
    case Type::Number: return Value(0.0);
    case Type::Text: return Value(std::string());
    case Type::Logical: return Value(false);
    case Type::Date: return Value(Date{});
    default: return Value();
  }
}

}  // namespace rt
