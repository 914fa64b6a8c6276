/*
 * Holds the process-wide pointer to the field access, null until one is installed.
 */
#include "platform/runtime/fields.h"

namespace rt {

namespace {
FieldAccess*& slot() {
  static FieldAccess* access = nullptr;
  return access;
}
}  // namespace

void set_field_access(FieldAccess* access) { slot() = access; }
FieldAccess* field_access() { return slot(); }

}  // namespace rt
