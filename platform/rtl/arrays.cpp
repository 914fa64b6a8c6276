/*
 * Edits, searches and deep-copies shared arrays in place through their references, turning 1-based
 * positions into vector indexes. Length, scan and copy accept a null reference; adding, deleting
 * and resizing dereference it, so those callers must hold an array.
 */
#include "platform/rtl/arrays.h"

#include <utility>
#include <vector>

#include "platform/runtime/compare.h"
#include "platform/runtime/object.h"

namespace rtl {

// The returned reference lasts only until the array next reallocates or loses that element.
const rt::Value& array_add(const rt::ArrayRef& a, rt::Value v) {
  a->push_back(std::move(v));
  return a->back();
}

bool array_delete(const rt::ArrayRef& a, size_t n) {
  if (n < 1 || n > a->size()) return false;
  a->erase(a->begin() + static_cast<std::ptrdiff_t>(n - 1));
  return true;
}

bool array_delete_keep_length(const rt::ArrayRef& a, size_t n) {
  if (!array_delete(a, n)) return false;
  a->emplace_back();
  return true;
}

void array_resize(const rt::ArrayRef& a, size_t n) { a->resize(n); }

size_t array_length(const rt::ArrayRef& a) { return a ? a->size() : 0; }

size_t array_scan(const rt::ArrayRef& a, const rt::Value& v, size_t start, size_t count) {
  if (!a || start < 1) start = 1;
  if (!a) return 0;
  // The end is inclusive: start 3 with count 2 scans positions 3 and 4.
  size_t end = count == 0 ? a->size() : std::min(a->size(), start - 1 + count);
  // The end stays fixed, so elements a block appends beyond it are not visited; the second test
  // stops the loop if the block shrinks the array.
  for (size_t i = start; i <= end && i <= a->size(); ++i) {
    // the block may change the array: read the element afresh each time
    rt::Value element = (*a)[i - 1];
    if (v.is_block()) {
      if (rt::eval_block(v, {element}).logical()) return i;
    } else if (element.type() == v.type() && rt::equal(element, v)) {
      return i;
    }
  }
  return 0;
}

namespace {

// The arrays being copied, from the outermost in, with their copies.
using CopyPath = std::vector<std::pair<const rt::ValueList*, rt::ArrayRef>>;

rt::ArrayRef copy_within(const rt::ArrayRef& a, CopyPath& path) {
  if (!a) return std::make_shared<rt::Array>();
  for (const auto& [original, copy] : path)
    if (original == a.get()) return copy;
  auto copy = std::make_shared<rt::Array>();
  copy->reserve(a->size());
  // Entered before the elements are copied, so an inner reference back to this array finds its
  // copy instead of recursing forever.
  path.emplace_back(a.get(), copy);
  for (const rt::Value& v : *a) copy->push_back(v.is_array() ? rt::Value(copy_within(v.array_ref(), path)) : v);
  // Only enclosing arrays stay listed: one array held in two sibling elements yields two separate
  // copies.
  path.pop_back();
  return copy;
}

}  // namespace

rt::ArrayRef array_copy(const rt::ArrayRef& a) {
  CopyPath path;
  return copy_within(a, path);
}

}  // namespace rtl
