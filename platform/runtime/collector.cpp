#include "platform/runtime/collector.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace rt {

// Every container alive, in one list. Constant-initialised and trivially
// destroyed, so containers made or freed during start-up and exit find it.
struct CollectorState {
  Container* first = nullptr;
  size_t live = 0;
  size_t made_since = 0;  // containers made since the last collection
  size_t due_at = kMinCreations;
  bool collecting = false;

  void link(Container* c) {
    c->m_next = first;
    if (first) first->m_prev = c;
    first = c;
    ++live;
    ++made_since;
  }
  void unlink(Container* c) {
    if (c->m_prev) c->m_prev->m_next = c->m_next;
    else first = c->m_next;
    if (c->m_next) c->m_next->m_prev = c->m_prev;
    --live;
  }
  void collect();
};

namespace {
constinit CollectorState g_collector;
}

Container::Container() { g_collector.link(this); }
Container::~Container() { g_collector.unlink(this); }

Container* container_of(const Value& v) {
  switch (v.type()) {
    case Type::Array: return v.array_ref().get();
    case Type::Block: return v.block().get();
    case Type::Object: return v.object().get();
    default: return nullptr;
  }
}

void CollectorState::collect() {
  if (collecting) return;
  collecting = true;
  std::vector<Container*> refs;
  // 1. References to each container. One not owned by a shared pointer (an
  // error object on the stack) is held from outside by its owner.
  for (Container* c = first; c; c = c->m_next) {
    long count = c->weak_from_this().use_count();
    c->m_count = count > 0 ? count : 1;
    c->m_live = false;
  }
  // 2. Less the references that containers hold to each other.
  for (Container* c = first; c; c = c->m_next) {
    refs.clear();
    c->trace(refs);
    for (Container* to : refs) --to->m_count;
  }
  // 3. What is held from outside, and all it reaches, stays.
  std::vector<Container*> reached;
  for (Container* c = first; c; c = c->m_next) {
    assert(c->m_count >= 0 && "a container traced a reference it does not hold");
    if (c->m_count == 0 || c->m_live) continue;
    c->m_live = true;
    reached.push_back(c);
    while (!reached.empty()) {
      Container* from = reached.back();
      reached.pop_back();
      refs.clear();
      from->trace(refs);
      for (Container* to : refs)
        if (!to->m_live) {
          to->m_live = true;
          reached.push_back(to);
        }
    }
  }
  // 4. The rest is held only by itself: kept alive here while each lets go
  // of the others, then freed all at once.
  std::vector<std::shared_ptr<Container>> garbage;
  for (Container* c = first; c; c = c->m_next)
    if (!c->m_live) garbage.push_back(c->shared_from_this());
  for (const std::shared_ptr<Container>& c : garbage) c->drop_references();
  garbage.clear();
  made_since = 0;
  due_at = std::max(kMinCreations, live);
  collecting = false;
}

void collect_cycles_if_due() {
  if (g_collector.made_since >= g_collector.due_at) g_collector.collect();
}

void collect_cycles() { g_collector.collect(); }

size_t live_containers() { return g_collector.live; }

}  // namespace rt
