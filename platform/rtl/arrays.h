#pragma once
// Arrays of the run-time (shared by reference; positions 1-based).
#include "platform/runtime/value.h"

namespace rtl {

// Appends v; returns it.
const rt::Value& array_add(const rt::ArrayRef& a, rt::Value v);
// Removes element n and shrinks the array by one; false when n is out of range.
bool array_delete(const rt::ArrayRef& a, size_t n);
// Element n removed, the rest moved up and the last set to the empty value;
// the length stays (the language's ADEL).
bool array_delete_keep_length(const rt::ArrayRef& a, size_t n);
void array_resize(const rt::ArrayRef& a, size_t n);
size_t array_length(const rt::ArrayRef& a);
// First position from start (1-based) within count elements (all when count
// is 0) whose element equals v under the ordinary equality (elements of
// another kind never match), or for which the block v yields true; 0 when none.
size_t array_scan(const rt::ArrayRef& a, const rt::Value& v, size_t start = 1, size_t count = 0);
// A copy of the array and of every array inside it. An array that holds
// itself (or one that holds it) is copied once: the copy holds its copy.
rt::ArrayRef array_copy(const rt::ArrayRef& a);

}  // namespace rtl
