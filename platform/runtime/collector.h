#pragma once
// Values that hold themselves: an array in its own slot, a block whose
// parameter holds the block, objects that point to each other. Reference
// counts never free such a ring, so every array, block, block's parameters
// and object is a Container known to one collector, which frees the rings
// that nothing else holds.
//
// A collection (trial deletion over every container):
//   1. each container's count is the number of references to it;
//   2. every reference a container holds to another takes one off that one;
//   3. a container left with a count was held from outside the containers (a
//      variable, a C++ value, a compiled text's constant): it and everything
//      it reaches stays;
//   4. the rest is held only by itself: each drops what it holds, and the
//      rings come apart.
// A container that traces less than it holds only looks held from outside,
// which keeps it; one that traced more than it holds would be freed while in
// use, so trace() lists exactly the counted references a container owns.
//
// The collector runs at safe points (collect_cycles_if_due, at the end of an
// evaluation) once enough containers were made since the last run: at least
// kMinCreations, and at least as many as survived it, so its work stays in
// proportion to what is allocated. Like the rest of the run-time it belongs
// to one thread.
#include <cstddef>
#include <memory>
#include <vector>

namespace rt {

class Value;

class Container : public std::enable_shared_from_this<Container> {
 public:
  // Adds every container this one holds a counted reference to, once for
  // each reference held.
  virtual void trace(std::vector<Container*>& refs) const = 0;
  // Lets go of every reference trace() lists (the container is garbage).
  virtual void drop_references() = 0;

 protected:
  Container();
  // A copy is a container of its own (an error object built on the stack,
  // then moved into a shared one); assigning keeps its place.
  Container(const Container&) : Container() {}
  Container& operator=(const Container&) { return *this; }
  virtual ~Container();

 private:
  friend struct CollectorState;
  Container* m_prev = nullptr;
  Container* m_next = nullptr;
  long m_count = 0;  // during a collection: references from outside the containers
  bool m_live = false;
};

// The container a value refers to; null for a value of no reference kind.
Container* container_of(const Value& v);
// Adds the container that v refers to, if any.
inline void trace_value(const Value& v, std::vector<Container*>& refs) {
  if (Container* c = container_of(v)) refs.push_back(c);
}

// Collects when enough containers were made since the last collection.
void collect_cycles_if_due();
// Collects now (tests, and a program that wants its memory back).
void collect_cycles();
// Containers alive: arrays, blocks, blocks' parameters and objects.
size_t live_containers();

// Made since the last collection before the next one is due, at the least.
inline constexpr size_t kMinCreations = 1024;

}  // namespace rt
