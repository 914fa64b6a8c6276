#pragma once
// The expression language's tokens, read one at a time from the text.
//
// A '[' opens a text when an operand is expected and indexes otherwise, so
// the lexer remembers whether the last token ended an operand.
#include <string>
#include <string_view>

namespace expr::detail {

enum class Tok {
  End,
  Number,   // number
  Text,     // text (any of the three quote forms)
  Name,     // text holds the upper-cased name
  True,     // .T.
  False,    // .F.
  LParen, RParen, LBracket, RBracket, LBrace, RBrace,
  Comma, Bar, Arrow, Colon, Assign,
  Plus, Minus, Star, Slash, Percent, Power,
  Eq, ExactEq, NotEq, Less, LessEq, Greater, GreaterEq, Dollar,
  Not, And, Or,
  Bad,      // a character or form the language does not know
};

struct Token {
  Tok kind = Tok::End;
  std::string text;
  double number = 0;
  size_t pos = 0;  // offset in the source, for messages
};

class Lexer {
 public:
  explicit Lexer(std::string_view src) : m_src(src) {}
  Token next();

 private:
  Token make(Tok kind, size_t pos);
  Token quoted(char close, size_t pos);
  bool dotted_word(std::string_view word) const;

  std::string_view m_src;
  size_t m_pos = 0;
  bool m_after_operand = false;
};

}  // namespace expr::detail
