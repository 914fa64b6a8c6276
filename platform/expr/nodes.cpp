#include "platform/expr/nodes.h"

#include "platform/expr/operators.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace expr::detail {

namespace {

Value raise_no_variable(const std::string& name) {
  return rt::raise(rt::make_error(rt::kErrNoVariable, "Variable does not exist", name));
}

Value raise_no_field(const std::string& alias, const std::string& name) {
  std::string where = alias.empty() ? name : alias + "->" + name;
  return rt::raise(rt::make_error(rt::kErrNoAlias, "No such alias or field", where));
}

// Evaluates a node straight into a slot that is kept from call to call.
void eval_into(const Node& n, const LocalsRef& env, Value& slot) {
  const Value& r = n.eval(env, slot);
  if (&r != &slot) slot = r;
}

// A field of the table under alias, through the remembered position when the
// engine offers one; false when the table has no such field.
bool read_field(rt::FieldAccess& fields, std::string_view alias, const std::string& name, FieldCache& cache,
                Value& out) {
  uint64_t layout = fields.layout_id(alias);
  if (layout == 0) return fields.get(alias, name, out);
  if (layout != cache.layout) {
    cache.position = fields.field_position(alias, name);
    cache.layout = layout;
  }
  return cache.position >= 0 && fields.get_at(alias, cache.position, out);
}

}  // namespace

bool Node::test(const LocalsRef& env, const char* operation) const {
  Value tmp;
  const Value& v = eval(env, tmp);
  if (v.is_logical()) return v.logical();
  return rt::argument_error(operation, {v}).logical();
}

// --- block parameters

Value& LocalNode::slot(const LocalsRef& env) const {
  Locals* l = env.get();
  for (size_t d = 0; d < m_depth; ++d) l = l->outer.get();
  return l->values[m_index];
}

const Value& LocalNode::eval(const LocalsRef& env, Value& tmp) const {
  tmp = slot(env);
  return tmp;
}

void LocalNode::assign(const LocalsRef& env, const Value& v) const { slot(env) = v; }

// --- names

const Value& NameNode::eval(const LocalsRef&, Value& tmp) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && read_field(*fields, {}, m_name, m_cache, tmp))
    return tmp;
  if (rt::var_get(m_name, tmp)) return tmp;
  tmp = raise_no_variable(m_name);
  return tmp;
}

// A field of the current work area when it has one of that name, else the
// visible variable (a new public one when none exists).
void NameNode::assign(const LocalsRef&, const Value& v) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && fields->set("", m_name, v)) return;
  rt::var_set(m_name, v);
}

const Value& MemvarNode::eval(const LocalsRef&, Value& tmp) const {
  if (rt::var_get(m_name, tmp)) return tmp;
  tmp = raise_no_variable(m_name);
  return tmp;
}

void MemvarNode::assign(const LocalsRef&, const Value& v) const { rt::var_set(m_name, v); }

const Value& FieldNode::eval(const LocalsRef&, Value& tmp) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && read_field(*fields, m_alias, m_name, m_cache, tmp))
    return tmp;
  tmp = raise_no_field(m_alias, m_name);
  return tmp;
}

void FieldNode::assign(const LocalsRef&, const Value& v) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && fields->set(m_alias, m_name, v)) return;
  raise_no_field(m_alias, m_name);
}

// --- calls

CallNode::CallNode(std::string name, std::vector<NodePtr> args)
    : m_name(std::move(name)), m_args(std::move(args)) {
  m_proc = rt::find_procedure(m_name);
}

const Value& CallNode::eval(const LocalsRef& env, Value& tmp) const {
  rt::Args fresh;
  rt::Args& args = m_busy ? fresh : m_reuse;
  struct BusyGuard {
    bool& flag;
    bool was;
    ~BusyGuard() { flag = was; }
  } busy{m_busy, m_busy};
  m_busy = true;
  rt::ValueList& values = args.values();
  values.resize(m_args.size());
  for (size_t i = 0; i < m_args.size(); ++i) {
    if (m_args[i]) eval_into(*m_args[i], env, values[i]);
    else values[i] = Value();
  }
  if (!m_proc) m_proc = rt::find_procedure(m_name);
  if (!m_proc) {
    rt::ErrorObject e = rt::make_error(rt::kErrNoFunction, "Undefined function", m_name);
    e.args = values;
    tmp = rt::raise(std::move(e));
    return tmp;
  }
  rt::Procedure fn = *m_proc;  // the table may change during the call
  {
    rt::FrameGuard frame(m_name);
    tmp = fn(args);
  }
  // Keep texts (their buffers serve the next call) but let go of arrays,
  // blocks and objects, which the caller may expect to be released.
  for (Value& v : values)
    if (!v.is_text() && !v.is_number()) v = Value();
  return tmp;
}

// --- indexes and members

Value* IndexNode::locate(const LocalsRef& env, Value& holder, Value& answer) const {
  const Value& base = m_base->eval(env, holder);
  const Value* current = &base;
  Value* slot = nullptr;
  Value index_tmp;
  for (const NodePtr& index : m_indexes) {
    const Value& i = index->eval(env, index_tmp);
    if (!current->is_array() || !i.is_number()) {
      answer = rt::argument_error("array access", {*current, i});
      return nullptr;
    }
    rt::ValueList& items = current->items();
    double n = i.number();
    // written so that NaN is out of bounds too
    if (!(n >= 1 && n <= static_cast<double>(items.size()))) {
      rt::ErrorObject e = rt::make_error(rt::kErrBound, "Bound error", "array access");
      e.args = {*current, i};
      answer = rt::raise(std::move(e));
      return nullptr;
    }
    slot = &items[static_cast<size_t>(n) - 1];
    current = slot;
  }
  return slot;
}

const Value& IndexNode::eval(const LocalsRef& env, Value& tmp) const {
  Value holder;
  Value* slot = locate(env, holder, tmp);
  if (slot) tmp = *slot;
  return tmp;
}

void IndexNode::assign(const LocalsRef& env, const Value& v) const {
  Value holder, answer;
  if (Value* slot = locate(env, holder, answer)) *slot = v;
}

const Value& MemberNode::eval(const LocalsRef& env, Value& tmp) const {
  Value holder;
  const Value& obj = m_object->eval(env, holder);
  if (obj.is_object() && obj.object()->get(m_member, tmp)) return tmp;
  tmp = rt::argument_error(m_member.c_str(), {obj});
  return tmp;
}

void MemberNode::assign(const LocalsRef& env, const Value& v) const {
  Value holder;
  const Value& obj = m_object->eval(env, holder);
  if (obj.is_object() && obj.object()->set(m_member, v)) return;
  rt::argument_error(m_member.c_str(), {obj, v});
}

// --- lists, arrays and blocks

const Value& ListNode::eval(const LocalsRef& env, Value& tmp) const {
  for (size_t i = 0; i + 1 < m_items.size(); ++i) {
    Value discard;
    m_items[i]->eval(env, discard);
  }
  return m_items.back()->eval(env, tmp);
}

const Value& ArrayNode::eval(const LocalsRef& env, Value& tmp) const {
  rt::ValueList items(m_items.size());
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]) eval_into(*m_items[i], env, items[i]);
  tmp = Value::array(std::move(items));
  return tmp;
}

const Value& BlockNode::eval(const LocalsRef& env, Value& tmp) const {
  tmp = Value(rt::BlockRef(std::make_shared<CodeBlock>(m_code, env)));
  return tmp;
}

Value CodeBlock::eval(const rt::ValueList& args) {
  rt::FrameGuard frame(m_code->frame_name);
  LocalsRef env = m_outer;
  if (m_code->param_count > 0) {
    auto locals = std::make_shared<Locals>();
    locals->values.resize(m_code->param_count);
    for (size_t i = 0; i < m_code->param_count && i < args.size(); ++i) locals->values[i] = args[i];
    locals->outer = m_outer;
    env = std::move(locals);
  }
  Value result;
  for (const NodePtr& n : m_code->body) {
    Value tmp;
    const Value& r = n->eval(env, tmp);
    result = r;
  }
  return result;
}

// --- operators

const Value& UnaryNode::eval(const LocalsRef& env, Value& tmp) const {
  Value a_tmp;
  const Value& a = m_operand->eval(env, a_tmp);
  apply_unary(m_op, a, tmp);
  return tmp;
}

bool UnaryNode::test(const LocalsRef& env, const char* operation) const {
  if (m_op != Op::Not) return Node::test(env, operation);
  Value a_tmp;
  const Value& a = m_operand->eval(env, a_tmp);
  if (a.is_logical()) return !a.logical();
  return rt::argument_error(".NOT.", {a}).logical();
}

const Value& BinaryNode::eval(const LocalsRef& env, Value& tmp) const {
  Value a_tmp, b_tmp;
  const Value& a = m_left->eval(env, a_tmp);
  const Value& b = m_right->eval(env, b_tmp);
  if (is_comparison()) tmp = compare(m_op, a, b);
  else apply_binary(m_op, a, b, tmp);
  return tmp;
}

bool BinaryNode::test(const LocalsRef& env, const char* operation) const {
  if (!is_comparison()) return Node::test(env, operation);
  if (m_busy) {
    Value a_tmp, b_tmp;
    const Value& a = m_left->eval(env, a_tmp);
    const Value& b = m_right->eval(env, b_tmp);
    return compare(m_op, a, b);
  }
  m_busy = true;
  struct Release {
    bool& busy;
    ~Release() { busy = false; }
  } release{m_busy};
  const Value& a = m_left->eval(env, m_left_tmp);
  const Value& b = m_right->eval(env, m_right_tmp);
  bool result = compare(m_op, a, b);
  // arrays, blocks and objects are let go now, as a fresh value would have been
  for (Value* v : {&m_left_tmp, &m_right_tmp})
    if (v->is_array() || v->is_block() || v->is_object()) *v = Value();
  return result;
}

const Value& LogicalNode::eval(const LocalsRef& env, Value& tmp) const {
  tmp = test(env, nullptr);
  return tmp;
}

bool LogicalNode::test(const LocalsRef& env, const char*) const {
  const char* op = m_and ? ".AND." : ".OR.";
  for (const NodePtr& side : m_sides)
    if (side->test(env, op) != m_and) return !m_and;
  return m_and;
}

const Value& AssignNode::eval(const LocalsRef& env, Value& tmp) const {
  const Value& v = m_value->eval(env, tmp);
  if (&v != &tmp) tmp = v;
  m_target->assign(env, tmp);
  return tmp;
}

}  // namespace expr::detail
