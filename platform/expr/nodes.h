#pragma once
// The compiled form: a tree of nodes built once by the parser and evaluated
// many times. Names of block parameters are resolved to slots at compile
// time. Field and variable names are looked up when evaluated, since the
// table of the current work area may change between evaluations; each
// remembers where it found its field (for the table of that layout) or its
// variable (until a variable is made or removed). A filter's conditions are
// decided on the current record's bytes where they can (test_record; when,
// is written at the top of nodes.cpp).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/fields.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"

namespace expr::detail {

using rt::Value;

// The parameters of one running block, linked to those of the blocks it was
// written in (a block inside a block sees the outer parameters).
struct Locals final : rt::Container {
  rt::ValueList values;
  std::shared_ptr<Locals> outer;
  void trace(std::vector<rt::Container*>& refs) const override;
  void drop_references() override;
};
using LocalsRef = std::shared_ptr<Locals>;

// The current work area's record: its table's layout_id and its bytes.
using RecordBytes = rt::FieldAccess::Record;
// The layout of a node's plan (see nodes.cpp) before it was made for any.
constexpr uint64_t kUnplanned = ~uint64_t{0};

// How many nodes were made so far and their bytes: what a text compiled
// into is the difference across its compilation.
struct NodesMade {
  size_t count = 0;
  size_t bytes = 0;
};
NodesMade nodes_made();

class Node {
 public:
  virtual ~Node() = default;
  // Counted into nodes_made().
  static void* operator new(size_t size);
  static void operator delete(void* p) { ::operator delete(p); }
  // Evaluates the node. The result lives in tmp, or is a constant the node
  // holds (so constants are never copied).
  virtual const Value& eval(const LocalsRef& env, Value& tmp) const = 0;
  // Evaluates the node as a condition. A value that is no logical raises the
  // argument error for the operation named; the handler's answer (as a
  // logical) then stands for it.
  virtual bool test(const LocalsRef& env, const char* operation) const;
  // Evaluates the node as a block's last statement whose value is asked for
  // as a condition: true only when it is the logical true.
  virtual bool holds(const LocalsRef& env) const {
    Value tmp;
    return eval(env, tmp).is_true();
  }
  virtual bool is_constant() const { return false; }
  // The node's value where it can be read without evaluating anything (a
  // constant, a variable): valid only until anything else is evaluated.
  // Null when the node must be evaluated.
  virtual const Value* peek() const { return nullptr; }
  // A field's stored bytes at the current record, for tests that need no
  // value (see rt::FieldAccess::bytes_at); false for anything but a field.
  virtual bool field_bytes(rt::FieldAccess::Bytes& out) const {
    (void)out;
    return false;
  }
  // A filter's conditions, record after record: decides the node on the
  // bytes of the current work area's record (its table's layout given)
  // where it can without evaluating anything; nothing when it must be
  // tested as usual.
  virtual std::optional<bool> test_record(const RecordBytes& record) const {
    (void)record;
    return std::nullopt;
  }
  // Where a field of the current work area lies in the records of the table
  // of that layout; null for anything else (a memo, another area).
  virtual const rt::FieldAccess::Slice* slice_in(uint64_t layout) const {
    (void)layout;
    return nullptr;
  }
};
using NodePtr = std::unique_ptr<Node>;

// Nodes that may stand left of ":=".
class Assignable : public Node {
 public:
  virtual void assign(const LocalsRef& env, const Value& v) const = 0;
};

class ConstNode final : public Node {
 public:
  explicit ConstNode(Value v) : m_value(std::move(v)) {}
  const Value& eval(const LocalsRef&, Value&) const override { return m_value; }
  bool is_constant() const override { return true; }
  const Value* peek() const override { return &m_value; }
  const Value& value() const { return m_value; }

 private:
  Value m_value;
};

// A block parameter: depth 0 is the innermost block.
class LocalNode final : public Assignable {
 public:
  LocalNode(size_t depth, size_t index) : m_depth(depth), m_index(index) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  void assign(const LocalsRef& env, const Value& v) const override;

 private:
  Value& slot(const LocalsRef& env) const;
  size_t m_depth, m_index;
};

// Where a name was last found among the fields of a work area's table
// (see rt::FieldAccess::layout_id).
struct FieldPlace {
  uint64_t layout = 0;
  int position = -1;
  rt::FieldAccess::Slice slice;  // offset -1: the field has no fixed place
};

// A bare name: a field of the current work area, else a named variable.
class NameNode final : public Assignable {
 public:
  explicit NameNode(std::string name) : m_name(std::move(name)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  void assign(const LocalsRef& env, const Value& v) const override;
  bool field_bytes(rt::FieldAccess::Bytes& out) const override;
  const rt::FieldAccess::Slice* slice_in(uint64_t layout) const override;

 private:
  std::string m_name;
  mutable FieldPlace m_place;
};

// M->name: a named variable only.
class MemvarNode final : public Assignable {
 public:
  explicit MemvarNode(std::string name);
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  const Value* peek() const override;
  void assign(const LocalsRef& env, const Value& v) const override;

 private:
  std::string m_name;
  std::string m_key;  // the name as the variables are kept under it
  // Where the name was found, while no variable has been made or removed
  // since (a filter reads M->TRUE for every record).
  mutable uint64_t m_version = 0;
  mutable const Value* m_found = nullptr;
};

// alias->name, or FIELD->name (alias "": the current work area).
class FieldNode final : public Assignable {
 public:
  FieldNode(std::string alias, std::string name) : m_alias(std::move(alias)), m_name(std::move(name)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  void assign(const LocalsRef& env, const Value& v) const override;
  bool field_bytes(rt::FieldAccess::Bytes& out) const override;
  const rt::FieldAccess::Slice* slice_in(uint64_t layout) const override;

 private:
  std::string m_alias, m_name;
  mutable FieldPlace m_place;
};

// Values a node evaluates into from one evaluation to the next, so that a
// text (a field, record after record) reuses its buffer; an evaluation of the
// same node while one runs (a block calling itself) gets fresh ones.
template <typename T>
class Scratch {
 public:
  class Use {
   public:
    explicit Use(const Scratch& s) : m_owner(s.m_busy ? nullptr : &s) {
      if (m_owner) m_owner->m_busy = true;
      else m_fresh.emplace();
    }
    ~Use() {
      if (m_owner) m_owner->m_busy = false;
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    T& operator*() { return m_owner ? m_owner->m_values : *m_fresh; }
    T* operator->() { return &**this; }

   private:
    const Scratch* m_owner;
    std::optional<T> m_fresh;
  };

 private:
  mutable T m_values{};
  mutable bool m_busy = false;
};

// A call of a registered procedure by name. Missing arguments are null.
class CallNode final : public Node {
 public:
  CallNode(std::string name, std::vector<NodePtr> args);
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  bool test(const LocalsRef& env, const char* operation) const override;
  std::optional<bool> test_record(const RecordBytes& record) const override;

 private:
  // The procedure's text test on the arguments' texts in the current record
  // (of the current work area); nothing when the procedure must be called.
  std::optional<bool> text_test(const RecordBytes& record) const;
  // Where each argument's text comes from in the records of the table of one
  // layout, made at its first record there, and the test made ready for the
  // constants (once: they do not change with the table).
  static constexpr size_t kMaxTexts = 4;
  struct TextPlan {
    uint64_t layout = kUnplanned;
    bool usable = false;                      // exactly the test's arity, constant texts and fields
    std::string_view texts[kMaxTexts];        // the constants' texts at their places, the fields' beside them
    size_t fields[kMaxTexts] = {};            // the arguments read for each record
    size_t field_count = 0;
    rt::FieldAccess::Slice slice[kMaxTexts];  // offset -1: read through the field (a memo, another area)
    bool prepare_tried = false;
    std::unique_ptr<rt::PreparedTextTest> prepared;
  };
  void plan_texts(uint64_t layout) const;
  std::string m_name;
  std::vector<NodePtr> m_args;
  std::vector<const Value*> m_constants;  // per argument: its value when it is a constant
  // What the name finds, resolved at the first call that finds the procedure:
  // entries of the procedure table stay where they are when others are added
  // or replaced.
  struct Callee {
    const rt::Procedure* proc = nullptr;
    const rt::TextTest* test = nullptr;
  };
  mutable Callee m_callee;
  mutable TextPlan m_plan;
  Scratch<rt::Args> m_scratch;
};

// base[i] or base[i, j ...]
class IndexNode final : public Assignable {
 public:
  IndexNode(NodePtr base, std::vector<NodePtr> indexes) : m_base(std::move(base)), m_indexes(std::move(indexes)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  void assign(const LocalsRef& env, const Value& v) const override;

 private:
  // The slot the indexes name, or null after a raised failure.
  Value* locate(const LocalsRef& env, Value& holder, Value& answer) const;
  NodePtr m_base;
  std::vector<NodePtr> m_indexes;
};

// object:member
class MemberNode final : public Assignable {
 public:
  MemberNode(NodePtr object, std::string member) : m_object(std::move(object)), m_member(std::move(member)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  void assign(const LocalsRef& env, const Value& v) const override;

 private:
  NodePtr m_object;
  std::string m_member;
};

// (a, b, c): every item in turn, the last one's value.
class ListNode final : public Node {
 public:
  explicit ListNode(std::vector<NodePtr> items) : m_items(std::move(items)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;

 private:
  std::vector<NodePtr> m_items;
};

// {a, b}: a new array at every evaluation.
class ArrayNode final : public Node {
 public:
  explicit ArrayNode(std::vector<NodePtr> items) : m_items(std::move(items)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;

 private:
  std::vector<NodePtr> m_items;
};

// The code of a block literal, shared by every block value made from it.
struct BlockCode {
  size_t param_count = 0;
  std::vector<NodePtr> body;
  std::string source;
  std::string frame_name;  // "(b)" + the procedure that compiled it
};

// {|p| ...}: a block value that sees the parameters of the blocks around it.
class BlockNode final : public Node {
 public:
  explicit BlockNode(std::shared_ptr<const BlockCode> code) : m_code(std::move(code)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  const std::shared_ptr<const BlockCode>& code() const { return m_code; }

 private:
  std::shared_ptr<const BlockCode> m_code;
};

// The block value of a block literal.
class CodeBlock final : public rt::Block {
 public:
  CodeBlock(std::shared_ptr<const BlockCode> code, LocalsRef outer)
      : m_code(std::move(code)), m_outer(std::move(outer)) {}
  Value eval(const rt::ValueList& args) override;
  bool holds(const rt::ValueList& args) override;
  std::string source() const override { return m_code->source; }
  void trace(std::vector<rt::Container*>& refs) const override;
  void drop_references() override { m_outer.reset(); }

 private:
  // The environment of a call with these arguments: locals of its own (made
  // in own) when the block has parameters, else the blocks' around it.
  const LocalsRef& enter(const rt::ValueList& args, LocalsRef& own) const;
  // Runs every statement but the last.
  void run_leading(const LocalsRef& env) const;
  std::shared_ptr<const BlockCode> m_code;
  LocalsRef m_outer;
};

enum class Op {
  Neg, Pos, Not,
  Add, Sub, Mul, Div, Mod, Pow,
  Eq, ExactEq, NotEq, Less, LessEq, Greater, GreaterEq, Contains,
};

class UnaryNode final : public Node {
 public:
  UnaryNode(Op op, NodePtr operand) : m_op(op), m_operand(std::move(operand)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  bool test(const LocalsRef& env, const char* operation) const override;

 private:
  Op m_op;
  NodePtr m_operand;
};

class BinaryNode final : public Node {
 public:
  BinaryNode(Op op, NodePtr left, NodePtr right);
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  // Comparisons give their truth without building a value.
  bool test(const LocalsRef& env, const char* operation) const override;
  std::optional<bool> test_record(const RecordBytes& record) const override;

 private:
  // = or == decided on the left field's stored bytes in the current record;
  // nothing when they cannot decide it.
  template <typename Right>
  std::optional<bool> on_bytes(const RecordBytes& record, Right right) const;
  const Value* peek_right() const { return m_right_constant ? m_right_constant : m_right->peek(); }
  Op m_op;
  NodePtr m_left, m_right;
  bool m_on_bytes = false;                  // may be decided on the left field's bytes
  const Value* m_right_constant = nullptr;  // the right side's value when it is a constant
  // Where the left side's field lies in the records of the table of one
  // layout; offset -1 when it has no place there.
  struct BytesPlan {
    uint64_t layout = kUnplanned;
    rt::FieldAccess::Slice slice;
  };
  mutable BytesPlan m_plan;
  struct Sides {
    Value left, right;
  };
  Scratch<Sides> m_scratch;
};

// A run of operators of one precedence level, "1 + 2 - 3": the first
// operand, then each operator with its right operand, applied left to right
// in a loop (a text may hold a run as long as itself).
class ChainNode final : public Node {
 public:
  struct Link {
    Op op;
    NodePtr right;
  };
  ChainNode(NodePtr first, std::vector<Link> links) : m_first(std::move(first)), m_links(std::move(links)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;

 private:
  NodePtr m_first;
  std::vector<Link> m_links;
};

// a .AND. b .AND. c (or .OR.): the sides in order, each only while the ones
// before have not decided.
class LogicalNode final : public Node {
 public:
  LogicalNode(bool is_and, std::vector<NodePtr> sides) : m_and(is_and), m_sides(std::move(sides)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;
  bool test(const LocalsRef& env, const char* operation) const override;
  bool holds(const LocalsRef& env) const override { return test(env, nullptr); }
  // Decided on the record's bytes when every side that must be asked is.
  std::optional<bool> test_record(const RecordBytes& record) const override;

 private:
  bool m_and;
  std::vector<NodePtr> m_sides;
};

class AssignNode final : public Node {
 public:
  AssignNode(std::unique_ptr<Assignable> target, NodePtr value)
      : m_target(std::move(target)), m_value(std::move(value)) {}
  const Value& eval(const LocalsRef& env, Value& tmp) const override;

 private:
  std::unique_ptr<Assignable> m_target;
  NodePtr m_value;
};

}  // namespace expr::detail
