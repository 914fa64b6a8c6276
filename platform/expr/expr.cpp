// Compiling texts into blocks and evaluating them.
#include "platform/expr/expr.h"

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
class CompiledTexts {
 public:
  rt::BlockRef find_or_compile(std::string_view text) {
    std::string key = rt::current_procedure();
    key += '\0';
    key.append(text);
    auto it = m_blocks.find(key);
    if (it != m_blocks.end()) return it->second;
    rt::BlockRef block = compile(text);
    if (!block) return nullptr;
    if (m_blocks.size() >= kLimit) m_blocks.clear();
    m_blocks.emplace(std::move(key), block);
    return block;
  }

 private:
  static constexpr size_t kLimit = 512;
  std::unordered_map<std::string, rt::BlockRef> m_blocks;
};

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
  static CompiledTexts texts;
  rt::BlockRef block = texts.find_or_compile(text);
  if (!block) return rt::Value();
  return block->eval({});
}

}  // namespace expr
