// Classes and objects of the current server: definition, creation with the
// initialiser, the with-object, deletion and the inside-method flag.
#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/objects/object_failure.h"
#include "framework/objects/object_walk.h"
#include "framework/objects/objects.h"
#include "framework/objects/slots.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// Class and object names given to creation, the with-object and deletion:
// the stored name, trimmed, begins with the given one, trimmed; case kept.
bool begins_with_trimmed(const rt::Value& stored, const rt::Value& given) {
  return rt::trim(stored.text()).starts_with(rt::trim(given.text()));
}

// Position (1-based) of the first record of the current server whose name
// begins with the given one; 0 when none does.
size_t first_named(std::string_view table, int name_slot, const rt::Value& given) {
  rt::ArrayRef t = table_of(table);
  if (!t) return 0;
  for (size_t i = 0; i < t->size(); ++i)
    if (owned_by_current((*t)[i]) && begins_with_trimmed(slot((*t)[i], name_slot), given)) return i + 1;
  return 0;
}

void remove_first_named(std::string_view table, int name_slot, const rt::Value& given) {
  size_t pos = first_named(table, name_slot, given);
  if (pos == 0) return;
  rt::ArrayRef records = table_of(table);
  records->erase(records->begin() + static_cast<long>(pos - 1));
}

}  // namespace

void QV_NCLASS(const rt::Value& name, const rt::Value& parent, const rt::Value& attributes,
               const rt::Value& methods) {
  rt::Value id = next_id(srv::kLastClassId);
  table_append(global::kClasses, rt::Value::array({current_server_index(), id, name,
                                                   parent.is_empty() ? rt::Value("") : parent, attributes,
                                                   methods}));
  // Every class has a class object of its own name.
  QV_NOBJECT(name, name);
}

rt::Value QV_NOBJECT(const rt::Value& object_name, const rt::Value& class_name) {
  rt::Value id = next_id(srv::kLastObjectId);
  size_t class_pos = first_named(global::kClasses, klass::kName, class_name);
  if (class_pos == 0) fail_class_not_found();
  rt::Value class_record = table_at(global::kClasses, class_pos);

  rt::Value name = object_name.is_empty() ? rt::Value(reference_name(id)) : object_name;
  table_append(global::kObjects, rt::Value::array({current_server_index(), id, name, class_name,
                                                   slot(class_record, klass::kId), rt::Value::array({})}));

  // The class object runs the class initialiser, every other object INIT;
  // a class that has neither runs nothing.
  bool class_object = folded(name) == folded(class_name);
  QV_OOP2(rt::Value(name.text() + (class_object ? ".CLASSINIT()" : ".INIT()")));
  return rt::Value::array({rt::Value("OBJECT"), id});
}

void QV_WITHOBJ(const rt::Value& name) {
  set_server_slot(srv::kWithObjectName, name);
  size_t pos = first_named(global::kObjects, object::kName, name);
  set_server_slot(srv::kWithObjectId, pos ? slot(table_at(global::kObjects, pos), object::kId) : rt::Value(0));
}

void QV_EWITHOBJECT() {
  set_server_slot(srv::kWithObjectName, rt::Value(""));
  set_server_slot(srv::kWithObjectId, rt::Value(0));
}

// Only the record goes: a class's class object and objects stay, and objects
// keep the id of a class that is gone.
void QV_DELCLASS(const rt::Value& name) { remove_first_named(global::kClasses, klass::kName, name); }

void QV_DELOBJECT(const rt::Value& name) { remove_first_named(global::kObjects, object::kName, name); }

rt::Value QV_CASMETHOD() { return server_slot(srv::kInsideMethod); }

}  // namespace fw
