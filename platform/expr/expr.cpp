// Compiling texts into blocks and evaluating them.
#include "platform/expr/expr.h"

#include <list>
#include <unordered_map>

#include "platform/expr/nodes.h"
#include "platform/expr/parser.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"

namespace expr {

namespace {

using detail::NodePtr;

// A compiled expression: evaluated in the level of its caller, like the text
// written in place (so it pushes no call level of its own).
class ExpressionBlock final : public rt::Block {
 public:
  ExpressionBlock(NodePtr root, std::string source) : m_root(std::move(root)), m_source(std::move(source)) {}
  rt::Value eval(const rt::ValueList&) override {
    rt::Value tmp;
    const rt::Value& r = m_root->eval(nullptr, tmp);
    if (&r != &tmp) tmp = r;
    rt::collect_cycles_if_due();
    return tmp;
  }
  std::string source() const override { return m_source; }

 private:
  NodePtr m_root;
  std::string m_source;
};

// Raises the syntax error that names the text; null is the caller's result.
NodePtr parse_or_raise(std::string_view text) {
  detail::ParseResult r = detail::parse(text);
  if (!r.root) {
    // the message reads "... Syntax error: " followed by the text
    rt::ErrorObject e = rt::make_error(rt::kErrSyntax, "Syntax error", std::string(text));
    e.args = {rt::Value(std::string(text))};
    rt::raise(std::move(e));
  }
  return std::move(r.root);
}

// Texts evaluated again and again (the code texts that the framework runs by
// address on every pass) are compiled once. A compiled text may be shared:
// what it looks up (procedures, fields, variables) is checked at every
// evaluation. Block literals take the name of the procedure that compiles
// them, so the key holds that name too.
//
// Bound: at most kByteLimit (4 MB) of compiled texts and kCountLimit (512)
// texts; the texts used longest ago make room. A text's size is its nodes'
// bytes, kNodeExtra more per node (the lists that hold them, names) and its
// text three times (key, source, constants). A text bigger than the whole
// bound is compiled for each evaluation. Values that a kept text's nodes
// hold between evaluations (an argument's text buffer) are not counted.
class CompiledTexts {
 public:
  static constexpr size_t kByteLimit = 4u << 20;
  static constexpr size_t kCountLimit = 512;
  static constexpr size_t kNodeExtra = 32;

  rt::BlockRef find_or_compile(std::string_view text) {
    std::string key = rt::current_procedure();
    key += '\0';
    key.append(text);
    auto found = m_index.find(key);
    if (found != m_index.end()) {
      ++m_figures.hits;
      m_order.splice(m_order.begin(), m_order, found->second);
      return found->second->block;
    }
    ++m_figures.misses;
    detail::NodesMade before = detail::nodes_made();
    rt::BlockRef block = compile(text);
    if (!block) return nullptr;
    detail::NodesMade after = detail::nodes_made();
    size_t bytes = after.bytes - before.bytes + kNodeExtra * (after.count - before.count) + 3 * key.size();
    if (bytes > kByteLimit) return block;
    while (!m_order.empty() && (m_figures.bytes + bytes > kByteLimit || m_order.size() >= kCountLimit)) forget_oldest();
    m_order.push_front({std::move(key), block, bytes});
    m_index.emplace(m_order.front().key, m_order.begin());
    m_figures.bytes += bytes;
    ++m_figures.texts;
    return block;
  }
  const CompiledTextFigures& figures() const { return m_figures; }

 private:
  struct Entry {
    std::string key;
    rt::BlockRef block;
    size_t bytes;
  };
  void forget_oldest() {
    const Entry& oldest = m_order.back();
    m_figures.bytes -= oldest.bytes;
    --m_figures.texts;
    m_index.erase(oldest.key);
    m_order.pop_back();
  }
  std::list<Entry> m_order;  // the text used last first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> m_index;
  CompiledTextFigures m_figures;
};

CompiledTexts& compiled_texts() {
  static CompiledTexts texts;
  return texts;
}

}  // namespace

rt::BlockRef compile(std::string_view text) {
  NodePtr root = parse_or_raise(text);
  if (!root) return nullptr;
  return std::make_shared<ExpressionBlock>(std::move(root), std::string(text));
}

rt::BlockRef compile_block(std::string_view text) {
  NodePtr root = parse_or_raise(text);
  if (!root) return nullptr;
  auto* literal = dynamic_cast<detail::BlockNode*>(root.get());
  if (!literal) return nullptr;
  return std::make_shared<detail::CodeBlock>(literal->code(), nullptr);
}

rt::Value evaluate(std::string_view text) {
  rt::BlockRef block = compiled_texts().find_or_compile(text);
  if (!block) return rt::Value();
  return block->eval({});
}

CompiledTextFigures compiled_text_figures() { return compiled_texts().figures(); }

}  // namespace expr
