#pragma once
// The parameters of a Win32 wrapper: values, some of them passed by
// reference (a variable of the caller that the wrapper may assign).
#include <vector>

#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"

namespace native {

class Params {
 public:
  Params() = default;
  // Every argument by value, as a call by name passes them.
  explicit Params(const rt::Args& args);

  Params& value(rt::Value v);
  Params& reference(rt::Value& variable);

  size_t count() const { return m_params.size(); }
  // 1-based; the empty value past the last.
  const rt::Value& operator[](size_t n) const;
  bool by_reference(size_t n) const;
  // Assigns the caller's variable; false (nothing stored) when parameter n
  // was not passed by reference.
  bool assign(size_t n, rt::Value v);

 private:
  struct Param {
    rt::Value value;
    rt::Value* variable = nullptr;
  };
  std::vector<Param> m_params;
};

}  // namespace native
