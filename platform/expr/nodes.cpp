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

// Evaluates a node straight into a slot that is kept from call to call.
void eval_into(const Node& n, const LocalsRef& env, Value& slot) {
  const Value& r = n.eval(env, slot);
  if (&r != &slot) slot = r;
}

// Finds the field again in the table of that layout: its position and,
// where the engine gives it, its place in the record.
void find_field(rt::FieldAccess& fields, std::string_view alias, const std::string& name, uint64_t layout,
                FieldCache& cache) {
  cache.layout = layout;
  cache.position = fields.field_position(alias, name);
  cache.slice = {};
  if (cache.position < 0 || !fields.field_slice(alias, cache.position, cache.slice)) cache.slice.offset = -1;
}

// A field of the table under alias, through the remembered position when the
// engine offers one; false when the table has no such field.
bool read_field(rt::FieldAccess& fields, std::string_view alias, const std::string& name, FieldCache& cache,
                Value& out) {
  uint64_t layout = fields.layout_id(alias);
  if (layout == 0) return fields.get(alias, name, out);
  if (layout != cache.layout) find_field(fields, alias, name, layout, cache);
  return cache.position >= 0 && fields.get_at(alias, cache.position, out);
}

// A field's bytes at its place in a record.
rt::FieldAccess::Bytes bytes_at_slice(const RecordBytes& record, const rt::FieldAccess::Slice& slice) {
  return {std::string_view(record.bytes + slice.offset, static_cast<size_t>(slice.width)), slice.type,
          slice.decimals};
}

// The field's bytes in the current record at its remembered place; false
// when the table under alias is not the one the place was found in.
bool bytes_in_record(rt::FieldAccess& fields, std::string_view alias, const FieldCache& cache,
                     rt::FieldAccess::Bytes& out) {
  const rt::FieldAccess::Record record = fields.current_record(alias);
  if (record.layout != cache.layout || !record.bytes) return false;
  out = bytes_at_slice(record, cache.slice);
  return true;
}

// The stored bytes of a field, through the remembered place or position.
bool read_field_bytes(std::string_view alias, const std::string& name, FieldCache& cache,
                      rt::FieldAccess::Bytes& out) {
  rt::FieldAccess* fields = rt::field_access();
  if (!fields) return false;
  // the table the field was found in, most of the time
  if (cache.slice.offset >= 0) {
    if (bytes_in_record(*fields, alias, cache, out)) return true;
  } else if (cache.layout != 0 && cache.position >= 0 && fields->bytes_in(alias, cache.layout, cache.position, out)) {
    return true;
  }
  uint64_t layout = fields->layout_id(alias);
  if (layout == 0 || layout == cache.layout) return false;  // no table, or the same one gave no bytes
  find_field(*fields, alias, name, layout, cache);
  if (cache.slice.offset >= 0) return bytes_in_record(*fields, alias, cache, out);
  return cache.position >= 0 && fields->bytes_at(alias, cache.position, out);
}

// Where a field lies in the records of the table of that layout (found
// again when the table is another); null when it has no fixed place there.
const rt::FieldAccess::Slice* slice_of(std::string_view alias, const std::string& name, uint64_t layout,
                                       FieldCache& cache) {
  if (cache.layout != layout) {
    rt::FieldAccess* fields = rt::field_access();
    if (!fields) return nullptr;
    find_field(*fields, alias, name, layout, cache);
  }
  return cache.slice.offset >= 0 ? &cache.slice : nullptr;
}

// The current work area's record, as a filter's conditions read it.
RecordBytes current_record() {
  rt::FieldAccess* fields = rt::field_access();
  if (!fields) return {};
  return fields->current_record({});
}

// A number stored as blanks, an optional minus and at most 15 digits; false
// for any other form (decimals, a plus, the overflow mark), which the
// field's value then gives. Inlined, as the comparison below: a filter runs
// them for every record.
[[gnu::always_inline]] inline bool plain_number(std::string_view s, double& out) {
  if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') {  // a one-digit kind, as the letter type
    out = s[0] - '0';
    return true;
  }
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = i < s.size() && s[i] == '-';
  if (negative) ++i;
  if (s.size() - i > 15) return false;
  long long n = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
  }
  out = static_cast<double>(negative ? -n : n);
  return true;
}

// = or == between a field's stored bytes and a value, decided without the
// field's value where the kinds allow it; nothing when the value must be
// built (other kinds, or a kind error to raise). Written as tests in turn,
// not a switch: a filter's comparisons take different kinds one after the
// other, which a jump table mispredicts.
[[gnu::always_inline]] inline std::optional<bool> bytes_equal(const rt::FieldAccess::Bytes& field, const Value& v,
                                                              bool exact) {
  const char type = field.type;
  if (type == 'C' || type == 'M') {
    if (!v.is_text()) return std::nullopt;
    const std::string& t = v.text();
    const std::string_view d = field.data;
    return (exact ? t.size() == d.size() : t.size() <= d.size()) && rt::same_bytes(d.data(), t.data(), t.size());
  }
  if (type == 'L') {
    if (!v.is_logical() || field.data.empty()) return std::nullopt;
    char c = field.data[0];
    return (c == 'T' || c == 't' || c == 'Y' || c == 'y') == v.logical();
  }
  if (type == 'N' || type == 'F') {
    double n = 0;
    if (!v.is_number() || !plain_number(field.data, n)) return std::nullopt;
    return n == v.number();
  }
  return std::nullopt;
}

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
  if (rt::FieldAccess* fields = rt::field_access(); fields && read_field(*fields, {}, m_name, m_cache, tmp))
    return tmp;
  if (rt::var_get(m_name, tmp)) return tmp;
  tmp = raise_no_variable(m_name);
  return tmp;
}

bool NameNode::field_bytes(rt::FieldAccess::Bytes& out) const {
  return read_field_bytes({}, m_name, m_cache, out);
}

const rt::FieldAccess::Slice* NameNode::slice_in(uint64_t layout) const {
  return slice_of({}, m_name, layout, m_cache);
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
  if (rt::FieldAccess* fields = rt::field_access(); fields && read_field(*fields, m_alias, m_name, m_cache, tmp))
    return tmp;
  tmp = raise_no_field(m_alias, m_name);
  return tmp;
}

bool FieldNode::field_bytes(rt::FieldAccess::Bytes& out) const {
  return read_field_bytes(m_alias, m_name, m_cache, out);
}

const rt::FieldAccess::Slice* FieldNode::slice_in(uint64_t layout) const {
  return m_alias.empty() ? slice_of({}, m_name, layout, m_cache) : nullptr;
}

void FieldNode::assign(const LocalsRef&, const Value& v) const {
  if (rt::FieldAccess* fields = rt::field_access(); fields && fields->set(m_alias, m_name, v)) return;
  raise_no_field(m_alias, m_name);
}

// --- calls

CallNode::CallNode(std::string name, std::vector<NodePtr> args)
    : m_name(std::move(name)), m_args(std::move(args)) {
  m_proc = rt::find_procedure(m_name);
  m_test = rt::find_text_test(m_name);
  for (const NodePtr& arg : m_args)
    m_constants.push_back(arg && arg->is_constant() ? &static_cast<const ConstNode&>(*arg).value() : nullptr);
}

// The text test runs only on constants and fields, whose texts nothing can
// change while the others are read.
std::optional<bool> CallNode::text_test(const RecordBytes* record) const {
  std::string_view texts[kMaxTexts];
  const size_t n = m_args.size();
  if (n != m_test->arity || n > kMaxTexts) return std::nullopt;
  rt::FieldAccess::Bytes bytes;
  if (record) {
    if (m_plan.layout != record->layout) plan_texts(record->layout);
    if (!m_plan.usable) return std::nullopt;
    // a test made ready for the constants reads only the fields' texts
    if (!m_prepared)
      for (size_t i = 0; i < n; ++i) texts[i] = m_plan.texts[i];
    for (size_t k = 0; k < m_plan.field_count; ++k) {
      const size_t i = m_plan.fields[k];
      const rt::FieldAccess::Slice& slice = m_plan.slice[i];
      if (slice.offset >= 0) {
        texts[i] = bytes_at_slice(*record, slice).data;
      } else if (m_args[i]->field_bytes(bytes) && (bytes.type == 'C' || bytes.type == 'M')) {
        texts[i] = bytes.data;
      } else {
        return std::nullopt;
      }
    }
    return m_prepared ? m_prepared->test(texts) : m_test->test(texts);
  }
  for (size_t i = 0; i < n; ++i) {
    const Node* arg = m_args[i].get();
    if (!arg) return std::nullopt;
    if (const Value* v = m_constants[i]) {
      if (!v->is_text()) return std::nullopt;
      texts[i] = v->text();
    } else if (arg->field_bytes(bytes) && (bytes.type == 'C' || bytes.type == 'M')) {
      texts[i] = bytes.data;
    } else {
      return std::nullopt;
    }
  }
  return run_text_test(texts);
}

void CallNode::plan_texts(uint64_t layout) const {
  m_plan = TextPlan{};
  m_plan.layout = layout;
  for (size_t i = 0; i < m_args.size(); ++i) {
    const Node* arg = m_args[i].get();
    if (!arg) return;  // not usable
    if (const Value* v = m_constants[i]) {
      if (!v->is_text()) return;
      m_plan.texts[i] = v->text();
      continue;
    }
    if (const rt::FieldAccess::Slice* slice = arg->slice_in(layout)) {
      if (slice->type != 'C') return;
      m_plan.slice[i] = *slice;
    }
    m_plan.fields[m_plan.field_count++] = i;
  }
  m_plan.usable = true;
  prepare();
}

void CallNode::prepare() const {
  if (m_prepare_tried) return;
  m_prepare_tried = true;
  if (!m_test->prepare) return;
  rt::TextConstant constants[kMaxTexts];
  for (size_t i = 0; i < m_args.size() && i < kMaxTexts; ++i)
    if (m_constants[i] && m_constants[i]->is_text()) constants[i] = m_constants[i]->text();
  m_prepared = m_test->prepare(constants);
}

bool CallNode::run_text_test(const std::string_view* texts) const {
  prepare();
  return m_prepared ? m_prepared->test(texts) : m_test->test(texts);
}

std::optional<bool> CallNode::test_record(const RecordBytes& record) const {
  if (!m_test) return std::nullopt;
  return text_test(&record);
}

bool CallNode::test(const LocalsRef& env, const char* operation) const {
  if (m_test)
    if (std::optional<bool> result = text_test()) return *result;
  return Node::test(env, operation);
}

const Value& CallNode::eval(const LocalsRef& env, Value& tmp) const {
  if (m_test)
    if (std::optional<bool> result = text_test()) {
      tmp = Value(*result);
      return tmp;
    }
  rt::Args fresh;
  rt::Args& args = m_busy ? fresh : m_reuse;
  // However the call ends (an error may unwind it), texts are kept (their
  // buffers serve the next call) but arrays, blocks and objects are let go,
  // which the caller may expect to be released.
  struct CallGuard {
    bool& busy;
    bool was;
    rt::ValueList& values;
    ~CallGuard() {
      for (Value& v : values)
        if (!v.is_text() && !v.is_number()) v = Value();
      busy = was;
    }
  } guard{m_busy, m_busy, args.values()};
  m_busy = true;
  rt::ValueList& values = args.values();
  values.resize(m_args.size());
  for (size_t i = 0; i < m_args.size(); ++i) {
    if (m_args[i]) eval_into(*m_args[i], env, values[i]);
    else values[i] = Value();
  }
  if (!m_proc) {
    m_proc = rt::find_procedure(m_name);
    if (m_proc) m_test = rt::find_text_test(m_name);
  }
  if (!m_proc) {
    rt::ErrorObject e = rt::make_error(rt::kErrNoFunction, "Undefined function", m_name);
    e.args = values;
    tmp = rt::raise(std::move(e));
    return tmp;
  }
  if (rt::calls_too_deep()) {
    tmp = rt::refuse_call(m_name);
    return tmp;
  }
  rt::Procedure fn = *m_proc;  // the table may change during the call
  rt::FrameGuard frame(m_name);
  tmp = fn(args);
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
    const Value answer = rt::refuse_call(m_code->frame_name);
    return answer.is_logical() && answer.logical();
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
  if (m_right->is_constant()) m_right_constant = &static_cast<const ConstNode&>(*m_right).value();
}

bool BinaryNode::test(const LocalsRef& env, const char* operation) const {
  if (!is_comparison(m_op)) return Node::test(env, operation);
  // A field against a constant or a variable: on the field's stored bytes
  // where the kinds allow (reading the field evaluates nothing that could
  // change the variable).
  rt::FieldAccess::Bytes bytes;
  const bool equality = m_op == Op::Eq || m_op == Op::ExactEq;
  const Value* peeked = equality ? m_right->peek() : nullptr;
  if (peeked && m_left->field_bytes(bytes))
    if (std::optional<bool> result = bytes_equal(bytes, *peeked, m_op == Op::ExactEq)) return *result;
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
  // A field against any other value: its bytes where the kinds allow, else
  // the field's value is built after all.
  const Value* right = nullptr;
  if (equality && !peeked && m_left->field_bytes(bytes)) {
    right = &m_right->eval(env, m_right_tmp);
    if (std::optional<bool> result = bytes_equal(bytes, *right, m_op == Op::ExactEq)) {
      if (m_right_tmp.is_array() || m_right_tmp.is_block() || m_right_tmp.is_object()) m_right_tmp = Value();
      return *result;
    }
  }
  const Value& a = m_left->eval(env, m_left_tmp);
  const Value& b = right ? *right : m_right->eval(env, m_right_tmp);
  bool result = compare(m_op, a, b);
  // arrays, blocks and objects are let go now, as a fresh value would have been
  for (Value* v : {&m_left_tmp, &m_right_tmp})
    if (v->is_array() || v->is_block() || v->is_object()) *v = Value();
  return result;
}

// An equality of a field with a constant or a variable, on the record's
// bytes.
std::optional<bool> BinaryNode::test_record(const RecordBytes& record) const {
  if (m_op != Op::Eq && m_op != Op::ExactEq) return std::nullopt;
  if (m_slice_layout != record.layout) {
    const rt::FieldAccess::Slice* slice = m_left->slice_in(record.layout);
    m_slice = slice ? *slice : rt::FieldAccess::Slice{};
    m_slice_layout = record.layout;
  }
  if (m_slice.offset < 0) return std::nullopt;
  const Value* right = m_right_constant ? m_right_constant : m_right->peek();
  if (!right) return std::nullopt;
  return bytes_equal(bytes_at_slice(record, m_slice), *right, m_op == Op::ExactEq);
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
