// Reading an attribute or calling a method (QV_OOP2) and writing an
// attribute (QV_OOP1) by a dotted path.
#include <string>

#include "framework/core/framework.h"
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/objects/object_failure.h"
#include "framework/objects/object_walk.h"
#include "framework/objects/objects.h"
#include "framework/objects/slots.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// The inside-method flag and the current object while a method runs. A call
// made outside any method leaves the flag false and the current object naming
// the object called; a call made inside another method gives that method's
// flag and object back, so that its THIS still names its own object.
class MethodRun {
 public:
  explicit MethodRun(const std::string& object_name)
      : m_outer_inside(server_slot(srv::kInsideMethod)), m_outer_object(server_slot(srv::kCurrentObject)),
        m_object(object_name) {
    set_server_slot(srv::kInsideMethod, rt::Value(true));
    set_server_slot(srv::kCurrentObject, rt::Value(m_object));
  }
  ~MethodRun() {
    bool nested = m_outer_inside.is_true();
    set_server_slot(srv::kCurrentObject, nested ? m_outer_object : rt::Value(m_object));
    set_server_slot(srv::kInsideMethod, rt::Value(nested));
  }
  MethodRun(const MethodRun&) = delete;
  MethodRun& operator=(const MethodRun&) = delete;

 private:
  rt::Value m_outer_inside;
  rt::Value m_outer_object;
  std::string m_object;
};

// The one-letter type of a value, or "OBJECT" for a reference: a pair whose
// first element is a text beginning with "OBJECT".
std::string value_kind(const rt::Value& v) {
  if (v.is_array() && v.items().size() == 2 && v.items()[0].is_text() && v.items()[0].text().starts_with("OBJECT"))
    return "OBJECT";
  return std::string(1, v.type_letter());
}

}  // namespace

rt::Value QV_OOP2(const rt::Value& path) {
  WalkResult walk = walk_path(path, Access::Read);
  if (walk.value_found) return walk.value;

  // The member's method name runs to its last "(".
  const std::string& member = walk.parts.back();
  std::string method = fold_name(member.substr(0, member.rfind('(')));
  const MethodName* found = nullptr;
  bool passed_first = false;
  for (const MethodName& m : walk.methods) {
    if (fold_name(m.name) != method) continue;
    // MYSUPER passes over the first method of the name: the parent's follows.
    if (walk.super && !passed_first) {
      passed_first = true;
      continue;
    }
    found = &m;
    break;
  }
  if (!found) {
    // Initialisers a class does not define are no failure.
    if (method.starts_with("INIT") || method.starts_with("CLASSINIT")) return rt::Value();
    fail_method(member);
  }

  MethodRun run(walk.object_name);
  return QV_CALLR(rt::Value("CIRCUITS\\" + found->location.text() + "\\" + member));
}

void QV_OOP1(const rt::Value& path, const rt::Value& value) {
  WalkResult walk = walk_path(path, Access::Write);
  const std::string& part = walk.parts.back();
  std::string wanted = fold_name(part);

  // The part must begin with one of the object's attribute names.
  bool known = false;
  for (const std::string& name : walk.attributes) known = known || wanted.starts_with(fold_name(name));
  if (!known) fail_attribute(part);

  // The first entry whose name begins with the part is updated (its name
  // stays); otherwise a new entry keeps the part as written.
  rt::Value list = slot(walk.object, object::kAttributeList);
  if (!list.is_array()) return;
  std::string kind = value_kind(value);
  for (const rt::Value& entry : list.items()) {
    if (!folded(slot(entry, object::kEntryName)).starts_with(wanted)) continue;
    set_slot(entry, object::kEntryKind, rt::Value(kind));
    set_slot(entry, object::kEntrySize, rt::Value(50.0));
    set_slot(entry, object::kEntryValue, value);
    return;
  }
  list.items().push_back(rt::Value::array({rt::Value(part), rt::Value(kind), rt::Value(50.0), value}));
}

}  // namespace fw
