#pragma once
// The object walk that reads and writes share: from the path's first part
// along attributes holding object references to the last object, gathering
// that object's attribute and method names on every level of its class chain.
#include <string>
#include <vector>

#include "platform/runtime/value.h"

namespace fw {

enum class Access { Read, Write };

struct MethodName {
  std::string name;
  rt::Value location;  // the methods location of the level it came from
};

struct WalkResult {
  std::vector<std::string> parts;
  std::string object_name;  // the current object name when the walk ended
  bool super = false;       // the path began with MYSUPER (reads only)
  rt::Value object;         // the last object reached
  std::vector<std::string> attributes;
  std::vector<MethodName> methods;
  bool value_found = false;  // a read found the last part's stored value
  rt::Value value;
};

// Ends the program (with its console text) when an object or a parent class
// is missing.
WalkResult walk_path(const rt::Value& path, Access access);

// An object's name as the walk sees a reference: "OBJ_" and the id.
std::string reference_name(const rt::Value& id);

}  // namespace fw
