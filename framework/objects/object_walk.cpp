#include "framework/objects/object_walk.h"

#include <algorithm>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/objects/members.h"
#include "framework/objects/object_failure.h"
#include "framework/objects/slots.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

// The first object of the current server with this name, trimmed and
// upper-cased on both sides, whole.
rt::Value find_object(const std::string& name) {
  rt::ArrayRef objects = table_of(global::kObjects);
  if (objects) {
    for (const rt::Value& o : *objects)
      if (owned_by_current(o) && folded(slot(o, object::kName)) == fold_name(name)) return o;
  }
  fail_object_not_found();
}

// The object's class, then every parent in turn. A class is found again on
// its own chain only when the parents come round in a circle: that chain has
// no end, and is reported like a parent that does not exist.
std::vector<rt::Value> class_chain(const rt::Value& object_record) {
  rt::ArrayRef classes = table_of(global::kClasses);
  std::vector<rt::Value> chain;
  if (classes) {
    rt::Value class_id = slot(object_record, object::kClassId);
    for (const rt::Value& c : *classes) {
      if (owned_by_current(c) && same_number(slot(c, klass::kId), class_id)) {
        chain.push_back(c);
        break;
      }
    }
  }
  // A class removed after its objects were made leaves them without one.
  if (chain.empty()) fail_class_not_found();

  rt::Value sought = slot(chain.front(), klass::kParent);
  while (!blank(sought)) {
    bool appended = false;
    for (const rt::Value& c : *classes) {
      if (blank(sought)) break;
      if (!owned_by_current(c) || folded(slot(c, klass::kName)) != folded(sought)) continue;
      bool on_chain = std::any_of(chain.begin(), chain.end(),
                                  [&](const rt::Value& k) { return k.array_ref() == c.array_ref(); });
      if (on_chain) fail_mother_class(sought);
      chain.push_back(c);
      appended = true;
      sought = slot(c, klass::kParent);
    }
    if (!appended) fail_mother_class(sought);
  }
  return chain;
}

void collect_members(const std::vector<rt::Value>& chain, WalkResult& walk) {
  walk.attributes.clear();
  walk.methods.clear();
  for (const rt::Value& level : chain) {
    rt::Value attributes = slot(level, klass::kAttributes);
    if (!blank(attributes)) {
      std::vector<std::string> names = attribute_names(attributes);
      walk.attributes.insert(walk.attributes.end(), names.begin(), names.end());
    }
  }
  for (const rt::Value& level : chain) {
    rt::Value methods = slot(level, klass::kMethods);
    if (blank(methods)) continue;
    for (std::string& name : method_names(methods)) walk.methods.push_back({std::move(name), methods});
  }
}

bool is_attribute(const WalkResult& walk, const std::string& part) {
  std::string wanted = fold_name(part);
  return std::any_of(walk.attributes.begin(), walk.attributes.end(),
                     [&](const std::string& name) { return fold_name(name) == wanted; });
}

rt::ArrayRef attribute_list(const rt::Value& object_record) {
  rt::Value list = slot(object_record, object::kAttributeList);
  return list.is_array() ? list.array_ref() : nullptr;
}

}  // namespace

std::string reference_name(const rt::Value& id) {
  return "OBJ_" + rt::trim(rtl::number_to_text(id.number()));
}

WalkResult walk_path(const rt::Value& path, Access access) {
  WalkResult walk;

  // With-object: a path beginning with a point continues its name.
  std::string text = path.text();
  rt::Value with_object = server_slot(srv::kWithObjectName);
  if (!blank(with_object) && text.starts_with('.')) text = rt::trim(with_object.text()) + text;

  // The first part names the object; THIS and THISOBJ the object whose method
  // runs or ran last, MYSUPER the same with the parent's methods. Reads take
  // the words whole, writes take any first part beginning with THIS.
  walk.parts = split_parts(text, '.');
  walk.object_name = walk.parts.front();
  std::string first = fold_name(walk.object_name);
  rt::Value current_object = server_slot(srv::kCurrentObject);
  if (access == Access::Read) {
    if (first == "THIS" || first == "THISOBJ") walk.object_name = current_object.text();
    if (first == "MYSUPER") {
      walk.object_name = current_object.text();
      walk.super = true;
    }
  } else if (first.starts_with("THIS")) {
    walk.object_name = current_object.text();
  }

  for (size_t i = 1; i < walk.parts.size(); ++i) {
    const std::string& part = walk.parts[i];
    bool last = i + 1 == walk.parts.size();
    walk.object = find_object(walk.object_name);
    collect_members(class_chain(walk.object), walk);
    if (!is_attribute(walk, part)) continue;

    rt::ArrayRef entries = attribute_list(walk.object);
    if (!entries) continue;
    std::string wanted = fold_name(part);
    if (last) {
      if (access == Access::Write) break;
      for (const rt::Value& entry : *entries) {
        if (folded(slot(entry, object::kEntryName)) != wanted) continue;
        walk.value_found = true;
        walk.value = slot(entry, object::kEntryValue);
        return walk;
      }
      continue;
    }
    // Every stored entry of this name gives the next object; the last counts.
    for (const rt::Value& entry : *entries) {
      if (folded(slot(entry, object::kEntryName)) != wanted) continue;
      rt::Value reference = slot(entry, object::kEntryValue);
      // Only a reference leads on to an object: any other value leads nowhere.
      if (!reference.is_array() || reference.items().size() < 2) fail_object_not_found();
      walk.object_name = reference_name(reference.items()[1]);
    }
  }
  return walk;
}

}  // namespace fw
