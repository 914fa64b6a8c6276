// The collector: rings of arrays and objects that nothing else holds are
// freed; whatever is still held, from a container or from C++, stays whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/runtime/collector.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace {

using rt::Value;

// An object of named members, as a framework object with its class, parent
// and instances would be.
class Record final : public rt::Object {
 public:
  std::map<std::string, Value, std::less<>> members;

  std::string class_name() const override { return "RECORD"; }
  bool get(std::string_view member, Value& out) const override {
    auto it = members.find(member);
    if (it == members.end()) return false;
    out = it->second;
    return true;
  }
  bool set(std::string_view member, const Value& v) override {
    members[std::string(member)] = v;
    return true;
  }
  void trace(std::vector<rt::Container*>& refs) const override {
    for (const auto& [name, v] : members) rt::trace_value(v, refs);
  }
  void drop_references() override { members.clear(); }
};

Value record() { return Value(rt::ObjectRef(std::make_shared<Record>())); }
Value member(const Value& object, std::string_view name) {
  Value v;
  object.object()->get(name, v);
  return v;
}
void set_member(const Value& object, std::string_view name, const Value& v) { object.object()->set(name, v); }

// A class, its parent and two instances, each pointing to the others: the
// instances to their class and back, the class to its parent and back.
Value class_family() {
  Value parent = record(), klass = record(), first = record(), second = record();
  set_member(klass, "PARENT", parent);
  set_member(parent, "CHILDREN", Value::array({klass}));
  set_member(klass, "INSTANCES", Value::array({first, second}));
  set_member(first, "CLASS", klass);
  set_member(second, "CLASS", klass);
  set_member(first, "NEXT", second);
  set_member(second, "NEXT", first);
  return first;
}

struct Collector : ::testing::Test {
  size_t before = 0;
  void SetUp() override {
    rt::collect_cycles();
    before = rt::live_containers();
  }
};

TEST_F(Collector, RingsThatNothingHoldsAreFreed) {
  struct Case {
    const char* name;
    Value (*make)();
  } cases[] = {
      {"an array in its own slot",
       [] {
         Value a = Value::array();
         a.items().push_back(a);
         return a;
       }},
      {"two arrays in each other's slots, beside a text",
       [] {
         Value a = Value::array(), b = Value::array({Value(std::string(100, ' '))});
         a.items().push_back(b);
         b.items().push_back(a);
         return a;
       }},
      {"an object that holds itself",
       [] {
         Value o = record();
         set_member(o, "SELF", o);
         return o;
       }},
      {"objects pointing to their class and parent and back", class_family},
      {"an error object whose arguments hold it",
       [] {
         auto e = std::make_shared<rt::ErrorObject>(rt::make_error(rt::kErrArgument, "Argument error"));
         Value v = Value(rt::ObjectRef(e));
         e->args = {Value::array({v})};
         e->subsystem = v;
         return v;
       }},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 100; ++i) c.make();
    EXPECT_GT(rt::live_containers(), before) << c.name << ": a ring is kept by its counts alone";
    rt::collect_cycles();
    EXPECT_EQ(rt::live_containers(), before) << c.name;
  }
}

TEST_F(Collector, WhatIsStillHeldStaysWhole) {
  // held by a C++ value
  Value ring = class_family();
  // held only by an array that a held object holds
  Value holder = record();
  Value inner = Value::array();
  inner.items().push_back(inner);
  inner.items().push_back(Value("kept"));
  set_member(holder, "LIST", Value::array({inner}));
  inner = Value();
  // held by an error object on the stack (no shared owner)
  rt::ErrorObject on_stack = rt::make_error(rt::kErrArgument, "Argument error");
  {
    Value a = Value::array();
    a.items().push_back(a);
    on_stack.args = {a};
  }
  const size_t held = rt::live_containers();

  rt::collect_cycles();

  EXPECT_EQ(rt::live_containers(), held);
  {
    Value klass = member(ring, "CLASS");
    EXPECT_EQ(member(member(ring, "NEXT"), "NEXT").object(), ring.object());
    EXPECT_EQ(member(member(klass, "PARENT"), "CHILDREN").items().at(0).object(), klass.object());
    EXPECT_EQ(member(klass, "INSTANCES").items().size(), 2u);
    Value list = member(holder, "LIST");
    const rt::ValueList& kept = list.items().at(0).items();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].items().at(1).text(), "kept");
  }
  ASSERT_EQ(on_stack.args.size(), 1u);
  EXPECT_EQ(on_stack.args[0].items().at(0).array_ref(), on_stack.args[0].array_ref());

  // let go of them, and they are freed in turn
  ring = holder = Value();
  on_stack.args.clear();
  rt::collect_cycles();
  EXPECT_EQ(rt::live_containers(), before + 1);  // the error object itself
}

TEST_F(Collector, RunsWhenDueAfterEnoughContainersWereMade) {
  size_t most = 0;
  for (size_t i = 0; i < 20 * rt::kMinCreations; ++i) {
    Value a = Value::array();
    a.items().push_back(a);
    a = Value();
    rt::collect_cycles_if_due();
    most = std::max(most, rt::live_containers());
  }
  EXPECT_LE(most, before + std::max(rt::kMinCreations, before));
}

}  // namespace
