// A filter's conditions on the record's bytes. The table engine asks a
// filter block (Block::holds) record after record; the condition is decided
// on the current record's stored bytes, evaluating nothing, wherever this
// holds, and evaluated as usual (with the block's call level) otherwise:
//   - the block has no parameters and one statement;
//   - .AND. / .OR.: every side that must be asked is decided so;
//   - = and ==: a field (left) against a constant or a variable, the field
//     C or M against a text, L against a logical, N or F in plain digits
//     against a number (compare_bytes in operators.h says which);
//   - a call of a procedure with a text test (rt::TextTest): exactly its
//     arity of arguments, each a constant text or a text field.
// Evaluated as usual, the same tests run on the bytes where they can (the
// right side of = and == then may be any expression: it is evaluated, the
// field is not). Either way the answer is the one the values give, with the
// same errors: a case the bytes cannot decide alike goes to the values.
//
// What a text test may count on: `test` (or the prepared test) gets every
// argument's text, in order, constants included, valid only during the call;
// a field's text is its stored bytes (trailing blanks kept), a memo's its
// whole text. `prepare` is called at most once per call in a compiled
// expression, at its first use with usable arguments, with each constant's
// text (nothing for the fields), which stays where it is while the prepared
// test lives. Neither may evaluate anything or move the table.
//
// Each node keeps what it found for the table of one layout (rt::FieldAccess
// layout_id) in one plan: FieldPlace for a field, BytesPlan for a
// comparison, TextPlan for a call; another table makes it again.
#include "platform/expr/nodes.h"

#include <cstdint>
#include <optional>

#include "platform/expr/operators.h"
#include "platform/runtime/bytes.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/fields.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace expr::detail {

namespace {

NodesMade g_nodes_made;

Value raise_no_variable(const std::string& name) {
  return rt::raise(rt::make_error(rt::kErrNoVariable, "Variable does not exist", name));
}

Value raise_no_field(const std::string& alias, const std::string& name) {
  std::string where = alias.empty() ? name : alias + "->" + name;
  return rt::raise(rt::make_error(rt::kErrNoAlias, "No such alias or field", where));
}

// Arrays, blocks and objects in a value kept from one test to the next are
// let go after the test, as a fresh value would have been.
void let_go_of_containers(Value& v) {
  if (v.is_array() || v.is_block() || v.is_object()) v = Value();
}

// Evaluates a node straight into a slot that is kept from call to call.
void eval_into(const Node& n, const LocalsRef& env, Value& slot) {
  const Value& r = n.eval(env, slot);
  if (&r != &slot) slot = r;
}

// Finds the field again in the table of that layout: its position and,
// where the engine gives it, its place in the record.
void find_field(rt::FieldAccess& fields, std::string_view alias, const std::string& name, uint64_t layout,
                FieldPlace& place) {
  place.layout = layout;
  place.position = fields.field_position(alias, name);
  place.slice = {};
  if (place.position < 0 || !fields.field_slice(alias, place.position, place.slice)) place.slice.offset = -1;
}

// A field of the table under alias, through the remembered position when the
// engine offers one; false when the table has no such field.
bool read_field(rt::FieldAccess& fields, std::string_view alias, const std::string& name, FieldPlace& place,
                Value& out) {
  uint64_t layout = fields.layout_id(alias);
  if (layout == 0) return fields.get(alias, name, out);
  if (layout != place.layout) find_field(fields, alias, name, layout, place);
  return place.position >= 0 && fields.get_at(alias, place.position, out);
}

// A field's bytes at its place in a record.
rt::FieldAccess::Bytes bytes_at_slice(const RecordBytes& record, const rt::FieldAccess::Slice& slice) {
  return {std::string_view(record.bytes + slice.offset, static_cast<size_t>(slice.width)), slice.type,
          slice.decimals};
}

// The field's bytes in the current record at its remembered place; false
// when the table under alias is not the one the place was found in.
bool bytes_in_record(rt::FieldAccess& fields, std::string_view alias, const FieldPlace& place,
                     rt::FieldAccess::Bytes& out) {
  const rt::FieldAccess::Record record = fields.current_record(alias);
  if (record.layout != place.layout || !record.bytes) return false;
  out = bytes_at_slice(record, place.slice);
  return true;
}

// The stored bytes of a field, through the remembered place or position.
bool read_field_bytes(std::string_view alias, const std::string& name, FieldPlace& place, rt::FieldAccess::Bytes& out) {
  rt::FieldAccess* fields = rt::field_access();
  if (!fields) return false;
  // the table the field was found in, most of the time
  if (place.slice.offset >= 0) {
    if (bytes_in_record(*fields, alias, place, out)) return true;
  } else if (place.layout != 0 && place.position >= 0 && fields->bytes_in(alias, place.layout, place.position, out)) {
    return true;
  }
  uint64_t layout = fields->layout_id(alias);
  if (layout == 0 || layout == place.layout) return false;  // no table, or the same one gave no bytes
  find_field(*fields, alias, name, layout, place);
  if (place.slice.offset >= 0) return bytes_in_record(*fields, alias, place, out);
  return place.position >= 0 && fields->bytes_at(alias, place.position, out);
}

// Where a field lies in the records of the table of that layout (found
// again when the table is another); null when it has no fixed place there.
const rt::FieldAccess::Slice* slice_of(std::string_view alias, const std::string& name, uint64_t layout,
                                       FieldPlace& place) {
  if (place.layout != layout) {
    rt::FieldAccess* fields = rt::field_access();
    if (!fields) return nullptr;
    find_field(*fields, alias, name, layout, place);
  }
  return place.slice.offset >= 0 ? &place.slice : nullptr;
}

// The current work area's record, as a filter's conditions read it.
RecordBytes current_record() {
  rt::FieldAccess* fields = rt::field_access();
  if (!fields) return {};
  return fields->current_record({});
}

// A name of a field (of the current work area or another): the nodes whose
// stored bytes field_bytes and slice_in can give.
bool names_field(const Node* n) { return dynamic_cast<const NameNode*>(n) || dynamic_cast<const FieldNode*>(n); }

}  // namespace

NodesMade nodes_made() { return g_nodes_made; }

void* Node::operator new(size_t size) {
  ++g_nodes_made.count;
  g_nodes_made.bytes += size;
  return ::operator new(size);
}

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
  if (rt::FieldAccess* fields = rt::field_access(); fields && read_field(*fields, {}, m_name, m_place, tmp)) return tmp;
  if (rt::var_get(m_name, tmp)) return tmp;
  tmp = raise_no_variable(m_name);
  return tmp;
}

bool NameNode::field_bytes(rt::FieldAccess::Bytes& out) const { return read_field_bytes({}, m_name, m_place, out); }

const rt::FieldAccess::Slice* NameNode::slice_in(uint64_t layout) const {
  return slice_of({}, m_name, layout, m_place);
}

// A field of the current work area when it has one of that name, else the
// visible variable (a new public one when none exists).
void NameNode::assign(const LocalsRef&, const Value& v) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && fields->set("", m_name, v)) return;
  rt::var_set(m_name, v);
}

MemvarNode::MemvarNode(std::string name) : m_name(std::move(name)), m_key(rt::variable_key(m_name)) {}

const Value* MemvarNode::peek() const {
  const uint64_t now = rt::variables_version();
  if (m_version != now) {
    m_found = rt::var_find(m_key);
    m_version = now;
  }
  return m_found;
}

const Value& MemvarNode::eval(const LocalsRef&, Value& tmp) const {
  if (const Value* v = peek()) {
    tmp = *v;
    return tmp;
  }
  tmp = raise_no_variable(m_name);
  return tmp;
}

void MemvarNode::assign(const LocalsRef&, const Value& v) const { rt::var_set(m_name, v); }

const Value& FieldNode::eval(const LocalsRef&, Value& tmp) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && read_field(*fields, m_alias, m_name, m_place, tmp))
    return tmp;
  tmp = raise_no_field(m_alias, m_name);
  return tmp;
}

bool FieldNode::field_bytes(rt::FieldAccess::Bytes& out) const {
  return read_field_bytes(m_alias, m_name, m_place, out);
}

const rt::FieldAccess::Slice* FieldNode::slice_in(uint64_t layout) const {
  return m_alias.empty() ? slice_of({}, m_name, layout, m_place) : nullptr;
}

void FieldNode::assign(const LocalsRef&, const Value& v) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && fields->set(m_alias, m_name, v)) return;
  raise_no_field(m_alias, m_name);
}

// --- calls

CallNode::CallNode(std::string name, std::vector<NodePtr> args)
    : m_name(std::move(name)), m_args(std::move(args)) {
  m_callee.proc = rt::find_procedure(m_name);
  m_callee.test = rt::find_text_test(m_name);
  for (const NodePtr& arg : m_args)
    m_constants.push_back(arg && arg->is_constant() ? &static_cast<const ConstNode&>(*arg).value() : nullptr);
}

// The text test runs only on constants and fields, whose texts nothing can
// change while the others are read.
std::optional<bool> CallNode::text_test(const RecordBytes& record) const {
  if (!m_callee.test) return std::nullopt;
  if (m_plan.layout != record.layout) plan_texts(record.layout);
  if (!m_plan.usable) return std::nullopt;
  // the fields' texts go beside the constants' (nothing runs meanwhile that
  // could read them)
  std::string_view* texts = m_plan.texts;
  rt::FieldAccess::Bytes bytes;
  for (size_t k = 0; k < m_plan.field_count; ++k) {
    const size_t i = m_plan.fields[k];
    const rt::FieldAccess::Slice& slice = m_plan.slice[i];
    if (slice.offset >= 0 && record.bytes) {
      texts[i] = bytes_at_slice(record, slice).data;
    } else if (m_args[i]->field_bytes(bytes) && (bytes.type == 'C' || bytes.type == 'M')) {
      texts[i] = bytes.data;
    } else {
      return std::nullopt;
    }
  }
  return m_plan.prepared ? m_plan.prepared->test(texts) : m_callee.test->test(texts);
}

void CallNode::plan_texts(uint64_t layout) const {
  TextPlan& plan = m_plan;
  plan.layout = layout;
  plan.usable = false;
  plan.field_count = 0;
  const size_t n = m_args.size();
  if (n != m_callee.test->arity || n > kMaxTexts) return;
  for (size_t i = 0; i < n; ++i) {
    const Node* arg = m_args[i].get();
    plan.texts[i] = {};
    plan.slice[i] = {};
    if (const Value* v = m_constants[i]) {
      if (!v->is_text()) return;
      plan.texts[i] = v->text();
      continue;
    }
    if (!names_field(arg)) return;
    if (const rt::FieldAccess::Slice* slice = arg->slice_in(layout)) {
      if (slice->type != 'C') return;
      plan.slice[i] = *slice;
    }
    plan.fields[plan.field_count++] = i;
  }
  plan.usable = true;
  if (plan.prepare_tried) return;
  plan.prepare_tried = true;
  if (!m_callee.test->prepare) return;
  rt::TextConstant constants[kMaxTexts];
  for (size_t i = 0; i < n; ++i)
    if (m_constants[i]) constants[i] = m_constants[i]->text();
  plan.prepared = m_callee.test->prepare(constants);
}

std::optional<bool> CallNode::test_record(const RecordBytes& record) const { return text_test(record); }

bool CallNode::test(const LocalsRef& env, const char* operation) const {
  if (m_callee.test)
    if (std::optional<bool> result = text_test(current_record())) return *result;
  return Node::test(env, operation);
}

const Value& CallNode::eval(const LocalsRef& env, Value& tmp) const {
  if (m_callee.test)
    if (std::optional<bool> result = text_test(current_record())) {
      tmp = Value(*result);
      return tmp;
    }
  Scratch<rt::Args>::Use args(m_scratch);
  rt::ValueList& values = args->values();
  // However the call ends (an error may unwind it), texts are kept (their
  // buffers serve the next call) but arrays, blocks and objects are let go,
  // which the caller may expect to be released.
  struct LetGo {
    rt::ValueList& values;
    ~LetGo() {
      for (Value& v : values)
        if (!v.is_text() && !v.is_number()) v = Value();
    }
  } let_go{values};
  values.resize(m_args.size());
  for (size_t i = 0; i < m_args.size(); ++i) {
    if (m_args[i]) eval_into(*m_args[i], env, values[i]);
    else values[i] = Value();
  }
  if (!m_callee.proc) {
    m_callee.proc = rt::find_procedure(m_name);
    if (m_callee.proc) {
      m_callee.test = rt::find_text_test(m_name);
      m_plan.layout = kUnplanned;
    }
  }
  if (!m_callee.proc) {
    rt::ErrorObject e = rt::make_error(rt::kErrNoFunction, "Undefined function", m_name);
    e.args = values;
    tmp = rt::raise(std::move(e));
    return tmp;
  }
  if (rt::calls_too_deep()) {
    tmp = rt::refuse_call(m_name);
    return tmp;
  }
  rt::Procedure fn = *m_callee.proc;  // the table may change during the call
  rt::FrameGuard frame(m_name);
  tmp = fn(*args);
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

void Locals::trace(std::vector<rt::Container*>& refs) const {
  for (const Value& v : values) rt::trace_value(v, refs);
  if (outer) refs.push_back(outer.get());
}

void Locals::drop_references() {
  rt::ValueList dropped;
  dropped.swap(values);
  outer.reset();
}

void CodeBlock::trace(std::vector<rt::Container*>& refs) const {
  if (m_outer) refs.push_back(m_outer.get());
}

const LocalsRef& CodeBlock::enter(const rt::ValueList& args, LocalsRef& own) const {
  if (m_code->param_count == 0) return m_outer;  // only a block with parameters has locals of its own
  own = std::make_shared<Locals>();
  own->values.resize(m_code->param_count);
  for (size_t i = 0; i < m_code->param_count && i < args.size(); ++i) own->values[i] = args[i];
  own->outer = m_outer;
  return own;
}

void CodeBlock::run_leading(const LocalsRef& env) const {
  const std::vector<NodePtr>& body = m_code->body;
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    Value discard;
    body[i]->eval(env, discard);
  }
}

Value CodeBlock::eval(const rt::ValueList& args) {
  if (rt::calls_too_deep()) return rt::refuse_call(m_code->frame_name);
  rt::FrameGuard frame(m_code->frame_name);
  LocalsRef own;
  const LocalsRef& env = enter(args, own);
  Value result;
  if (m_code->body.empty()) return result;
  run_leading(env);
  const Value& last = m_code->body.back()->eval(env, result);
  if (&last != &result) result = last;
  rt::collect_cycles_if_due();
  return result;
}

// A filter's condition decided on the record's bytes evaluates nothing, so
// nothing can see the block's call level: it is entered only when the
// condition must be evaluated after all.
bool CodeBlock::holds(const rt::ValueList& args) {
  if (m_code->param_count == 0 && m_code->body.size() == 1) {
    const RecordBytes record = current_record();
    if (record.bytes)
      if (std::optional<bool> decided = m_code->body.front()->test_record(record)) return *decided;
  }
  if (rt::calls_too_deep()) {
    return rt::refuse_call(m_code->frame_name).is_true();
  }
  rt::FrameGuard frame(m_code->frame_name);
  LocalsRef own;
  const LocalsRef& env = enter(args, own);
  if (m_code->body.empty()) return false;
  run_leading(env);
  return m_code->body.back()->holds(env);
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
  if (is_comparison(m_op)) tmp = compare(m_op, a, b);
  else apply_binary(m_op, a, b, tmp);
  return tmp;
}

BinaryNode::BinaryNode(Op op, NodePtr left, NodePtr right)
    : m_op(op), m_left(std::move(left)), m_right(std::move(right)) {
  m_on_bytes = (m_op == Op::Eq || m_op == Op::ExactEq) && names_field(m_left.get());
  if (m_right->is_constant()) m_right_constant = &static_cast<const ConstNode&>(*m_right).value();
}

// The one route on bytes: the left field's stored bytes in the record (at
// its place there, else as the field reads them) against the value right()
// gives, asked for only once the field has bytes (null: none to compare).
template <typename Right>
[[gnu::always_inline]] inline std::optional<bool> BinaryNode::on_bytes(const RecordBytes& record, Right right) const {
  if (record.bytes) {
    if (m_plan.layout != record.layout) {
      const rt::FieldAccess::Slice* slice = m_left->slice_in(record.layout);
      m_plan = {record.layout, slice ? *slice : rt::FieldAccess::Slice{}};
    }
    if (m_plan.slice.offset >= 0) {
      const Value* v = right();
      if (!v) return std::nullopt;
      return compare_bytes(m_op, bytes_at_slice(record, m_plan.slice), *v);
    }
  }
  rt::FieldAccess::Bytes bytes;
  if (!m_left->field_bytes(bytes)) return std::nullopt;
  const Value* v = right();
  if (!v) return std::nullopt;
  return compare_bytes(m_op, bytes, *v);
}

bool BinaryNode::test(const LocalsRef& env, const char* operation) const {
  if (!is_comparison(m_op)) return Node::test(env, operation);
  Scratch<Sides>::Use sides(m_scratch);
  // On the field's bytes, against a constant or a variable as it is (reading
  // the field evaluates nothing that could change the variable), else
  // against the right side evaluated.
  const Value* right = nullptr;  // the right side, when evaluated already
  if (m_on_bytes) {
    std::optional<bool> result = on_bytes(current_record(), [&]() -> const Value* {
      if (const Value* peeked = peek_right()) return peeked;
      return right = &m_right->eval(env, sides->right);
    });
    if (result) {
      if (right) let_go_of_containers(sides->right);
      return *result;
    }
  }
  const Value& a = m_left->eval(env, sides->left);
  const Value& b = right ? *right : m_right->eval(env, sides->right);
  bool result = compare(m_op, a, b);
  let_go_of_containers(sides->left);
  let_go_of_containers(sides->right);
  return result;
}

// A field against a constant or a variable, on the record's bytes.
std::optional<bool> BinaryNode::test_record(const RecordBytes& record) const {
  if (!m_on_bytes) return std::nullopt;
  return on_bytes(record, [this] { return peek_right(); });
}

const Value& ChainNode::eval(const LocalsRef& env, Value& tmp) const {
  Value first_tmp, right_tmp, result;
  const Value* left = &m_first->eval(env, first_tmp);
  for (const Link& link : m_links) {
    const Value& right = link.right->eval(env, right_tmp);
    Value out;
    if (is_comparison(link.op)) out = compare(link.op, *left, right);
    else apply_binary(link.op, *left, right, out);
    result = std::move(out);
    left = &result;
  }
  tmp = std::move(result);
  return tmp;
}

const Value& LogicalNode::eval(const LocalsRef& env, Value& tmp) const {
  tmp = test(env, nullptr);
  return tmp;
}

std::optional<bool> LogicalNode::test_record(const RecordBytes& record) const {
  for (const NodePtr& side : m_sides) {
    std::optional<bool> result = side->test_record(record);
    if (!result) return std::nullopt;
    if (*result != m_and) return !m_and;
  }
  return m_and;
}

// The current record is asked for once, and again after a side that was
// tested as usual (it may have moved the table).
bool LogicalNode::test(const LocalsRef& env, const char*) const {
  const char* op = m_and ? ".AND." : ".OR.";
  RecordBytes record = current_record();
  for (const NodePtr& side : m_sides) {
    std::optional<bool> result;
    if (record.bytes) result = side->test_record(record);
    if (!result) {
      result = side->test(env, op);
      record = current_record();
    }
    if (*result != m_and) return !m_and;
  }
  return m_and;
}

const Value& AssignNode::eval(const LocalsRef& env, Value& tmp) const {
  const Value& v = m_value->eval(env, tmp);
  if (&v != &tmp) tmp = v;
  m_target->assign(env, tmp);
  return tmp;
}

}  // namespace expr::detail
