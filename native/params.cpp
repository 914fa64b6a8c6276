/*
 * Keeps a wrapper's parameters as entries that hold either a value of their own or a pointer to a
 * caller's variable, so that reading looks the same for both while assign reaches only variables.
 */
#include "native/params.h"

namespace native {

Params::Params(const rt::Args& args) {
  for (const rt::Value& v : args.values()) value(v);
}

Params& Params::value(rt::Value v) {
  m_params.push_back(Param{std::move(v), nullptr});
  return *this;
}

Params& Params::reference(rt::Value& variable) {
  // Only the address is kept: the variable must outlive this object, and a read after assign gives
  // the new value.
  m_params.push_back(Param{rt::Value(), &variable});
  return *this;
}

const rt::Value& Params::operator[](size_t n) const {
  static const rt::Value none;
  if (n < 1 || n > m_params.size()) return none;
  const Param& p = m_params[n - 1];
  return p.variable ? *p.variable : p.value;
}

bool Params::by_reference(size_t n) const {
  return n >= 1 && n <= m_params.size() && m_params[n - 1].variable != nullptr;
}

bool Params::assign(size_t n, rt::Value v) {
  if (!by_reference(n)) return false;
  *m_params[n - 1].variable = std::move(v);
  return true;
}

}  // namespace native
