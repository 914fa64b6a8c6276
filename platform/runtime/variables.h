#pragma once
// Named variables: public ones for the whole process, private ones owned by a
// call. Names are case-insensitive (a-z) and the first 63 characters count.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

std::string variable_key(std::string_view name);  // upper-cased, cut to 63

// Creates the public variable (or assigns it when it exists).
void public_define(std::string_view name, Value v = Value(false));
// Declares a private variable of the innermost frame (shadows outer ones).
void private_define(std::string_view name, Value v = Value());
// Removes the innermost frame's private variable of that name, if it has one.
void private_remove(std::string_view name);

// Reads by name: privates from the innermost frame outward, then publics.
bool var_get(std::string_view name, Value& out);
// The same by a key made once with variable_key (an expression evaluated
// many times); null when there is none. Valid while variables_version()
// stays the same.
const Value* var_find(const std::string& key);
bool var_exists(std::string_view name);
// Assigns the visible variable of that name; creates a public one when none
// exists.
void var_set(std::string_view name, Value v);
// Assigns the visible variable of that name; when none exists, creates a
// private one in the caller's frame that lasts until that call returns (the
// framework's work values X, Y, P1, T, MYMAX).
void var_set_or_private(std::string_view name, Value v);
// Reads a variable, raising "undefined variable" when there is none.
Value var_value(std::string_view name);

// A number that changes whenever a variable is made or removed (a private
// one goes with its call level), so that what a name found may be found
// elsewhere now; assigning an existing variable leaves it as it is.
namespace detail {
inline uint64_t variables_version = 1;
}
inline uint64_t variables_version() { return detail::variables_version; }
inline void variables_changed() { ++detail::variables_version; }

// Removes every public variable (tests).
void clear_publics();

}  // namespace rt
