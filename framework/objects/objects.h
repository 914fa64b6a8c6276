#pragma once
// Classes and objects: classes with single inheritance whose attributes are
// the variable electrons of a subshell and whose methods are the resistances
// of a branch, objects with their own attribute values, and member access by
// a dotted path written as text. Nothing is cached: every access reads the
// store and the code model afresh.
#include "platform/runtime/value.h"

namespace fw {

void QV_NCLASS(const rt::Value& name, const rt::Value& parent, const rt::Value& attributes,
               const rt::Value& methods);
rt::Value QV_NOBJECT(const rt::Value& object_name, const rt::Value& class_name);
rt::Value QV_OOP2(const rt::Value& path);
void QV_OOP1(const rt::Value& path, const rt::Value& value);
void QV_WITHOBJ(const rt::Value& name);
void QV_EWITHOBJECT();
void QV_DELCLASS(const rt::Value& name);
void QV_DELOBJECT(const rt::Value& name);
rt::Value QV_CASMETHOD();
rt::Value QV_HOOP1(const rt::Value& text, const rt::Value& separator);
rt::Value QV_HOOP2(const rt::Value& attributes_location);
rt::Value QV_HOOP3(const rt::Value& methods_location);

// Registers the object layer's procedures by name.
void install_objects();

}  // namespace fw
