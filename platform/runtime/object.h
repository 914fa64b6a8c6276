#pragma once
// Code blocks and objects: the two reference kinds of Value with behaviour.
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/value.h"

namespace rt {

// A compiled piece of code that can be evaluated many times with arguments.
// Evaluating pushes a call level named "(b)" + the procedure that defined it.
// A block that holds values traces them for the collector; by default it
// holds none it could be freed through.
class Block : public Container {
 public:
  void trace(std::vector<Container*>&) const override {}
  void drop_references() override {}
  virtual Value eval(const ValueList& args) = 0;
  // Evaluates the block as a condition: true only when it gives the logical
  // true (a filter, record after record, where no value need be built).
  virtual bool holds(const ValueList& args) { return eval(args).is_true(); }
  // The source text, for messages ("{|e| DEFERROR(e)}").
  virtual std::string source() const = 0;
};

// An object whose members are read and written by name (error objects).
// Like a block, one that holds values traces them.
class Object : public Container {
 public:
  void trace(std::vector<Container*>&) const override {}
  void drop_references() override {}
  virtual std::string class_name() const = 0;
  // false when the object has no such member.
  virtual bool get(std::string_view member, Value& out) const = 0;
  virtual bool set(std::string_view member, const Value& v) = 0;
};

// A block made of a C++ function: handlers, filters and probes written in
// C++. With an owner, evaluating it pushes the call level "(b)" + owner, as a
// block written in that procedure would.
using BlockFunction = std::function<Value(const ValueList&)>;
BlockRef native_block(BlockFunction fn, std::string source = "{||...}", std::string owner = "");

// Evaluates a block value with the arguments given; an argument error when v
// is no block.
Value eval_block(const Value& v, const ValueList& args = {});

}  // namespace rt
