/*
 * Keeps public variables in one process-wide map and private ones in the call frames, and resolves
 * a name through the frames before it tries the public map. Names are turned into keys by
 * variable_key first, except in var_find, which takes a finished key. Making or removing a
 * variable here moves the version number on, which tells a holder of a var_find pointer to look
 * the name up again.
 */
#include "platform/runtime/variables.h"

#include <map>
#include <unordered_map>

#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace rt {

namespace {
// Looked up by hash: a filter reads named globals (TRUE) for every record.
std::unordered_map<std::string, Value>& publics() {
  static std::unordered_map<std::string, Value> store;
  return store;
}

// The visible variable of that key: privates innermost first, then publics.
Value* find_visible(const std::string& key) {
  // Level 0 is the innermost frame, and the walk stops at the first level without one.
  for (size_t level = 0; Frame* f = frame_at(level); ++level) {
    auto it = f->privates.find(key);
    if (it != f->privates.end()) return &it->second;
  }
  auto it = publics().find(key);
  return it == publics().end() ? nullptr : &it->second;
}
// Assigns into a map's slot of that key; a new slot changes which variable a
// name finds.
template <typename Map>
void put(Map& m, const std::string& key, Value v) {
  // try_emplace leaves an existing slot where it is, so pointers to it stay good and only its
  // value changes; the version moves only when a slot was made.
  auto [it, made] = m.try_emplace(key);
  it->second = std::move(v);
  if (made) variables_changed();
}
}  // namespace

std::string variable_key(std::string_view name) {
  // Names that differ only after byte 63 share one variable: of a 70-byte name the last 7 bytes
  // are ignored.
  return upper(name.substr(0, std::min<size_t>(name.size(), 63)));
}

void public_define(std::string_view name, Value v) { put(publics(), variable_key(name), std::move(v)); }

void private_define(std::string_view name, Value v) {
  Frame* f = frame_at(0);
  // Outside any call there is no frame to own the variable, so it becomes a public one.
  if (!f) {
    public_define(name, std::move(v));
    return;
  }
  put(f->privates, variable_key(name), std::move(v));
}

void private_remove(std::string_view name) {
  Frame* f = frame_at(0);
  if (f && f->privates.erase(variable_key(name)) > 0) variables_changed();
}

bool var_get(std::string_view name, Value& out) {
  const Value* v = find_visible(variable_key(name));
  if (!v) return false;
  out = *v;
  return true;
}

const Value* var_find(const std::string& key) { return find_visible(key); }

bool var_exists(std::string_view name) { return find_visible(variable_key(name)) != nullptr; }

void var_set(std::string_view name, Value v) {
  std::string key = variable_key(name);
  if (Value* slot = find_visible(key)) *slot = std::move(v);
  else put(publics(), key, std::move(v));
}

void var_set_or_private(std::string_view name, Value v) {
  std::string key = variable_key(name);
  if (Value* slot = find_visible(key)) {
    *slot = std::move(v);
    return;
  }
  private_define(name, std::move(v));
}

Value var_value(std::string_view name) {
  Value v;
  if (var_get(name, v)) return v;
  ErrorObject e = make_error(kErrNoVariable, "Variable does not exist", std::string(name));
  return raise(std::move(e));
}

void clear_publics() {
  publics().clear();
  variables_changed();
}

}  // namespace rt
