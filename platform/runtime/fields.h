#pragma once
// How the expression language reaches table fields without depending on the
// table engine: the engine installs itself here. alias "" means the current
// work area.
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

class FieldAccess {
 public:
  virtual ~FieldAccess() = default;
  // false when there is no such field (or no such alias / no open table).
  virtual bool get(std::string_view alias, std::string_view name, Value& out) = 0;
  virtual bool set(std::string_view alias, std::string_view name, const Value& v) = 0;
};

// Not owned; the engine's instance lives for the whole process.
void set_field_access(FieldAccess* access);
FieldAccess* field_access();

}  // namespace rt
