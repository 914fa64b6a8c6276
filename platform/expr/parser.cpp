#include "platform/expr/parser.h"

#include <stdexcept>
#include <vector>

#include "platform/expr/lexer.h"
#include "platform/expr/operators.h"
#include "platform/runtime/callstack.h"

namespace expr::detail {

namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 200;

// Thrown by fail and caught in parse. The nodes built so far are held by unique_ptr, so unwinding
// frees them.
struct SyntaxError {
  std::string what;
};

class Parser {
 public:
  // Reading the first token can already fail, which is why parse constructs the parser inside its
  // try block.
  explicit Parser(std::string_view text) : m_text(text), m_lexer(text) { advance(); }

  // top -> expr End
  NodePtr top() {
    NodePtr n = expression();
    // The rules stop at the first token they cannot use; without this test the rest of the text
    // would be silently ignored.
    if (m_tok.kind != Tok::End) fail("unexpected text");
    return n;
  }

 private:
  // Overwrites m_tok, so a caller must take the token's text, number or position before calling
  // this. Bad tokens are stopped here and never reach a grammar rule.
  void advance() {
    m_tok = m_lexer.next();
    if (m_tok.kind == Tok::Bad) fail("unknown character or unclosed text");
  }
  // Leaves the token alone when it does not match, so alternatives can be tried one after another.
  bool accept(Tok k) {
    if (m_tok.kind != k) return false;
    advance();
    return true;
  }
  void expect(Tok k, const char* what) {
    if (!accept(k)) fail(std::string("expected ") + what);
  }
  // The offset is that of the current token, so a rule should fail before it advances past the
  // token at fault.
  [[noreturn]] void fail(const std::string& what) {
    throw SyntaxError{what + " at offset " + std::to_string(m_tok.pos)};
  }

  // Counts the recursion in expression, not_expr, unary and block, through which every recursive
  // path of the grammar passes. The top expression counts as 1 and each parenthesis adds 1, so a
  // name in 199 parentheses parses and one in 200 is refused. If the constructor throws, the
  // destructor does not run and the count stays raised, which does not matter because parse then
  // drops the parser.
  struct DepthGuard {
    int& depth;
    explicit DepthGuard(Parser& p) : depth(p.m_depth) {
      if (++depth > kMaxDepth) p.fail("nesting too deep");
    }
    ~DepthGuard() { --depth; }
  };

  // expr -> or_expr [ ':=' expr ]
  NodePtr expression() {
    DepthGuard guard(*this);
    NodePtr left = or_expr();
    if (m_tok.kind != Tok::Assign) return left;
    // The left side is parsed as an ordinary expression first and checked afterwards: a + b := 1
    // fails here, since the sum is not Assignable.
    auto* target = dynamic_cast<Assignable*>(left.get());
    if (!target) fail("cannot assign to this");
    advance();
    // Recursing into this same rule groups assignments from the right: a := b := 1 gives b its
    // value first.
    NodePtr value = expression();
    // left keeps owning the target while the value is parsed, since that may throw. Only now does
    // it let go, and target, the same object, gets its new owner in the next statement.
    left.release();
    return std::make_unique<AssignNode>(std::unique_ptr<Assignable>(target), std::move(value));
  }

  // or_expr -> and_expr { '.OR.' and_expr }
  NodePtr or_expr() {
    NodePtr first = and_expr();
    // A single side is returned unwrapped, so an expression without .OR. may have a value of any
    // type.
    if (m_tok.kind != Tok::Or) return first;
    std::vector<NodePtr> sides;
    sides.push_back(std::move(first));
    while (accept(Tok::Or)) sides.push_back(and_expr());
    return std::make_unique<LogicalNode>(false, std::move(sides));
  }

  // and_expr -> not_expr { '.AND.' not_expr }
  NodePtr and_expr() {
    NodePtr first = not_expr();
    if (m_tok.kind != Tok::And) return first;
    std::vector<NodePtr> sides;
    sides.push_back(std::move(first));
    while (accept(Tok::And)) sides.push_back(not_expr());
    // A side that is the constant true decides nothing (a filter's "1=1").
    std::vector<NodePtr> deciding;
    // Only the logical true is dropped. A constant of another type stays, because as a condition
    // it must still raise its error, and the remaining sides keep their order.
    for (NodePtr& side : sides)
      if (!is_true(*side)) deciding.push_back(std::move(side));
    if (deciding.empty()) return std::make_unique<ConstNode>(true);
    if (deciding.size() == 1 && !deciding.front()->is_constant()) {
      // one side left: still a condition, whose value must be logical
      std::vector<NodePtr> one;
      one.push_back(std::move(deciding.front()));
      return std::make_unique<LogicalNode>(true, std::move(one));
    }
    return std::make_unique<LogicalNode>(true, std::move(deciding));
  }

  // not_expr -> ( '!' | '.NOT.' ) not_expr | relation
  NodePtr not_expr() {
    // Here .NOT. takes in a whole relation: .NOT. a = b means .NOT. (a = b). After another
    // operator, as in a = .NOT. b, it is unary that reads it, and it then covers just the operand.
    if (accept(Tok::Not)) {
      DepthGuard guard(*this);
      return std::make_unique<UnaryNode>(Op::Not, not_expr());
    }
    return relation();
  }

  // relation -> additive { relop additive }
  // relop -> '=' | '==' | '!=' | '<>' | '#' | '<' | '<=' | '>' | '>=' | '$'
  NodePtr relation() {
    NodePtr first = additive();
    std::vector<ChainNode::Link> links;
    for (;;) {
      Op op;
      switch (m_tok.kind) {
        case Tok::Eq: op = Op::Eq; break;
        case Tok::ExactEq: op = Op::ExactEq; break;
        case Tok::NotEq: op = Op::NotEq; break;
        case Tok::Less: op = Op::Less; break;
        case Tok::LessEq: op = Op::LessEq; break;
        case Tok::Greater: op = Op::Greater; break;
        case Tok::GreaterEq: op = Op::GreaterEq; break;
        case Tok::Dollar: op = Op::Contains; break;
        default: return run(std::move(first), std::move(links));
      }
      advance();
      links.push_back({op, additive()});
    }
  }

  // additive -> multiplicative { ( '+' | '-' ) multiplicative }
  NodePtr additive() {
    NodePtr first = multiplicative();
    std::vector<ChainNode::Link> links;
    for (;;) {
      if (accept(Tok::Plus)) links.push_back({Op::Add, multiplicative()});
      else if (accept(Tok::Minus)) links.push_back({Op::Sub, multiplicative()});
      else return run(std::move(first), std::move(links));
    }
  }

  // multiplicative -> power { ( '*' | '/' | '%' ) power }
  NodePtr multiplicative() {
    NodePtr first = power();
    std::vector<ChainNode::Link> links;
    for (;;) {
      if (accept(Tok::Star)) links.push_back({Op::Mul, power()});
      else if (accept(Tok::Slash)) links.push_back({Op::Div, power()});
      else if (accept(Tok::Percent)) links.push_back({Op::Mod, power()});
      else return run(std::move(first), std::move(links));
    }
  }

  // power -> unary { ( '**' | '^' ) unary }
  NodePtr power() {
    NodePtr first = unary();
    std::vector<ChainNode::Link> links;
    while (accept(Tok::Power)) links.push_back({Op::Pow, unary()});
    return run(std::move(first), std::move(links));
  }

  // unary -> ( '-' | '+' | '!' | '.NOT.' ) unary | postfix
  NodePtr unary() {
    Op op;
    if (accept(Tok::Minus)) op = Op::Neg;
    else if (accept(Tok::Plus)) op = Op::Pos;
    else if (accept(Tok::Not)) op = Op::Not;
    else return postfix();
    DepthGuard guard(*this);
    NodePtr operand = unary();
    // ConstNode alone answers true to is_constant, which is what permits the static_cast here, in
    // is_true and in binary. Another node class answering true would break all three. A sign
    // before a constant that is no number is left unfolded, so its error is raised at evaluation.
    if (operand->is_constant()) {
      // a signed number is a constant; folding cannot fail for one
      const Value& v = static_cast<const ConstNode&>(*operand).value();
      if (v.is_number() && op != Op::Not) return std::make_unique<ConstNode>(op == Op::Neg ? -v.number() : v.number());
    }
    return std::make_unique<UnaryNode>(op, std::move(operand));
  }

  // postfix -> primary { '[' expr { ',' expr } ']' | ':' name }
  // Each index or member nests the node before it one level deeper.
  NodePtr postfix() {
    NodePtr n = primary();
    const int depth = m_depth;
    for (;; ++m_depth) {
      if (m_depth > kMaxDepth) fail("nesting too deep");
      if (accept(Tok::LBracket)) {
        std::vector<NodePtr> indexes;
        do indexes.push_back(expression());
        while (accept(Tok::Comma));
        expect(Tok::RBracket, "]");
        n = std::make_unique<IndexNode>(std::move(n), std::move(indexes));
      } else if (accept(Tok::Colon)) {
        if (m_tok.kind != Tok::Name) fail("expected a member name");
        std::string member = m_tok.text;
        advance();
        n = std::make_unique<MemberNode>(std::move(n), std::move(member));
      } else {
        m_depth = depth;
        return n;
      }
    }
  }

  // primary -> number | text | '.T.' | '.F.' | 'NIL' | named
  //          | '(' expr { ',' expr } ')' | '{' array_or_block '}'
  NodePtr primary() {
    switch (m_tok.kind) {
      case Tok::Number: {
        double n = m_tok.number;
        advance();
        return std::make_unique<ConstNode>(n);
      }
      case Tok::Text: {
        std::string s = std::move(m_tok.text);
        advance();
        return std::make_unique<ConstNode>(std::move(s));
      }
      case Tok::True: advance(); return std::make_unique<ConstNode>(true);
      case Tok::False: advance(); return std::make_unique<ConstNode>(false);
      case Tok::Name: return named();
      case Tok::LParen: {
        advance();
        std::vector<NodePtr> items;
        do items.push_back(expression());
        while (accept(Tok::Comma));
        expect(Tok::RParen, ")");
        // A single item comes back as the node itself, without a wrapper. So (a) := 1 is still an
        // assignment, and a constant in parentheses can still be folded.
        if (items.size() == 1) return std::move(items.front());
        return std::make_unique<ListNode>(std::move(items));
      }
      case Tok::LBrace: return array_or_block();
      case Tok::End: fail("unexpected end");
      default: fail("unexpected symbol");
    }
  }

  // named -> 'NIL' | name '->' name | name '(' args ')' | name
  NodePtr named() {
    std::string name = std::move(m_tok.text);
    advance();
    if (m_tok.kind == Tok::Arrow) {
      advance();
      if (m_tok.kind != Tok::Name) fail("expected a field name after ->");
      std::string field = std::move(m_tok.text);
      advance();
      // The four special prefixes are matched exactly as spelled here; any other name before the
      // arrow is taken as an alias.
      if (name == "M" || name == "MEMVAR") return std::make_unique<MemvarNode>(std::move(field));
      if (name == "FIELD" || name == "_FIELD") return std::make_unique<FieldNode>(std::string(), std::move(field));
      return std::make_unique<FieldNode>(std::move(name), std::move(field));
    }
    // Tested before NIL and the block parameters, so p(1) inside {|p| ...} calls the procedure p
    // and does not read the parameter.
    if (m_tok.kind == Tok::LParen) {
      advance();
      return std::make_unique<CallNode>(std::move(name), args());
    }
    if (name == "NIL") return std::make_unique<ConstNode>(Value());
    // A block parameter hides a field or variable of the same name.
    if (auto local = find_local(name)) return local;
    return std::make_unique<NameNode>(std::move(name));
  }

  // args -> [ arg { ',' arg } ] ')'      arg -> [ expr ]   (an empty one is null)
  std::vector<NodePtr> args() {
    // f() has no arguments, but a comma always separates two: f(,) gives two nulls, and f(a,)
    // gives a and a null.
    std::vector<NodePtr> list;
    if (accept(Tok::RParen)) return list;
    for (;;) {
      if (m_tok.kind == Tok::Comma || m_tok.kind == Tok::RParen) list.push_back(nullptr);
      else list.push_back(expression());
      if (accept(Tok::RParen)) return list;
      expect(Tok::Comma, ", or )");
    }
  }

  // array_or_block -> '{' '|' [ name { ',' name } ] '|' [ expr { ',' expr } ] '}'
  //                 | '{' [ item { ',' item } ] '}'          item -> [ expr ]
  NodePtr array_or_block() {
    size_t start = m_tok.pos;
    advance();
    if (accept(Tok::Bar)) return block(start);
    std::vector<NodePtr> items;
    // Only {} is empty. As with arguments, a trailing comma adds an item: {1,} has two, the second
    // null.
    if (accept(Tok::RBrace)) return std::make_unique<ArrayNode>(std::move(items));
    for (;;) {
      if (m_tok.kind == Tok::Comma || m_tok.kind == Tok::RBrace) items.push_back(nullptr);
      else items.push_back(expression());
      if (accept(Tok::RBrace)) return std::make_unique<ArrayNode>(std::move(items));
      expect(Tok::Comma, ", or }");
    }
  }

  // block -> [ name { ',' name } ] '|' [ expr { ',' expr } ] '}'     (after "{|")
  NodePtr block(size_t start) {
    DepthGuard guard(*this);
    std::vector<std::string> params;
    if (!accept(Tok::Bar)) {
      for (;;) {
        if (m_tok.kind != Tok::Name) fail("expected a parameter name");
        params.push_back(std::move(m_tok.text));
        advance();
        if (accept(Tok::Bar)) break;
        expect(Tok::Comma, ", or |");
      }
    }
    auto code = std::make_shared<BlockCode>();
    // The count must be read before params is moved onto the scope stack below.
    code->param_count = params.size();
    // Read while parsing, so the name stays the same whichever procedure evaluates the block
    // later.
    code->frame_name = "(b)" + rt::current_procedure();
    // Pushed even when there are no parameters, so that the pop after the body always matches. It
    // must come before the body is parsed, or the parameter names would be read as fields or
    // variables.
    m_scopes.push_back(std::move(params));
    if (m_tok.kind != Tok::RBrace) {
      do code->body.push_back(expression());
      while (accept(Tok::Comma));
    }
    m_scopes.pop_back();
    // Taken before expect replaces the token; the 1 takes in the brace itself. In x+{|p|p} the
    // braces are at 2 and 7, so end is 8 and the 6 characters from 2 on are the source.
    size_t end = m_tok.pos + 1;
    expect(Tok::RBrace, "}");
    code->source = std::string(m_text.substr(start, end - start));
    return std::make_unique<BlockNode>(std::move(code));
  }

  // A parameter of this block or of a block around it. Only blocks with
  // parameters add a level of locals when they run, so only they count.
  NodePtr find_local(const std::string& name) {
    // In {|a| {|| {|b| a + b}}} the name b gets depth 0. For a, the scope of b adds one level and
    // the empty one none, so it gets depth 1. The search runs from the innermost block outwards,
    // so an inner parameter hides an outer one of the same name.
    size_t depth = 0;
    for (size_t s = m_scopes.size(); s-- > 0;) {
      const auto& scope = m_scopes[s];
      for (size_t i = 0; i < scope.size(); ++i)
        if (scope[i] == name) return std::make_unique<LocalNode>(depth, i);
      if (!scope.empty()) ++depth;
    }
    return nullptr;
  }

  static bool is_true(const Node& n) {
    if (!n.is_constant()) return false;
    return static_cast<const ConstNode&>(n).value().is_true();
  }

  static const Value* constant(const Node& n) {
    return n.is_constant() ? &static_cast<const ConstNode&>(n).value() : nullptr;
  }

  // A run of one level's operators, left to right: its first operand alone,
  // one binary node, or a chain. The constants it begins with fold: texts
  // joined from constants (a safe literal's pieces) become one constant, and
  // so does a comparison of two constant numbers ("1=1"), which cannot fail.
  static NodePtr run(NodePtr first, std::vector<ChainNode::Link> links) {
    size_t folded = 0;
    while (folded < links.size()) {
      const Value* a = constant(*first);
      const Value* b = constant(*links[folded].right);
      if (!a || !b) break;
      const Op op = links[folded].op;
      if ((op == Op::Eq || op == Op::ExactEq) && a->is_number() && b->is_number()) {
        first = std::make_unique<ConstNode>(a->number() == b->number());
        ++folded;
      } else if (op == Op::Add && a->is_text() && b->is_text()) {
        std::string joined = a->text();
        for (; folded < links.size() && links[folded].op == Op::Add; ++folded) {
          const Value* next = constant(*links[folded].right);
          if (!next || !next->is_text()) break;
          joined += next->text();
        }
        first = std::make_unique<ConstNode>(std::move(joined));
      } else {
        break;
      }
    }
    links.erase(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(folded));
    if (links.empty()) return first;
    if (links.size() == 1)
      return std::make_unique<BinaryNode>(links[0].op, std::move(first), std::move(links[0].right));
    return std::make_unique<ChainNode>(std::move(first), std::move(links));
  }

  std::string_view m_text;
  Lexer m_lexer;
  // The token read but not yet used; a rule that returns leaves here the first token it did not
  // take.
  Token m_tok;
  int m_depth = 0;
  std::vector<std::vector<std::string>> m_scopes;  // parameters of the open blocks
};

}  // namespace

// Returns either a root or an error text with a null root. Only SyntaxError is caught; other
// exceptions, such as a failed allocation, pass through to the caller.
ParseResult parse(std::string_view text) {
  ParseResult r;
  try {
    Parser p(text);
    r.root = p.top();
  } catch (const SyntaxError& e) {
    r.root.reset();
    r.error = e.what;
  }
  return r;
}

}  // namespace expr::detail
