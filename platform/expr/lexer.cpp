/*
 * Cuts an expression's text into tokens, one for each call of next(). A call skips blanks, picks
 * the form from the first one or two characters, moves the position past a recognised token and
 * returns it through make(). There the lexer also notes whether the token ended an operand, which
 * the following call needs to read a '['. Tokens therefore have to be taken in order from one
 * Lexer.
 */
#include "platform/expr/lexer.h"

#include <cstdlib>

#include "platform/runtime/text.h"

namespace expr::detail {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_name_char(char c) { return is_name_start(c) || is_digit(c); }
// Closing brackets and braces count as well, so in a[1][2] the second '[' indexes too.
bool ends_operand(Tok k) {
  switch (k) {
    case Tok::Number: case Tok::Text: case Tok::Name: case Tok::True: case Tok::False:
    case Tok::RParen: case Tok::RBracket: case Tok::RBrace:
      return true;
    default:
      return false;
  }
}
}  // namespace

Token Lexer::make(Tok kind, size_t pos) {
  Token t;
  t.kind = kind;
  t.pos = pos;
  m_after_operand = ends_operand(kind);
  return t;
}

// A text runs to the first closing character; there is no escape.
Token Lexer::quoted(char close, size_t pos) {
  size_t end = m_src.find(close, m_pos);
  // Without a closing character the token is Bad, and the position stays just after the opening
  // one.
  if (end == std::string_view::npos) return make(Tok::Bad, pos);
  Token t = make(Tok::Text, pos);
  t.text.assign(m_src.substr(m_pos, end - m_pos));
  m_pos = end + 1;
  return t;
}

// Matches ".AND." and the like at the current position (case-insensitive).
bool Lexer::dotted_word(std::string_view word) const {
  // The position is within the text when next() calls this, so the unsigned subtraction cannot
  // wrap.
  if (m_src.size() - m_pos < word.size()) return false;
  return rt::same_name(m_src.substr(m_pos, word.size()), word);
}

Token Lexer::next() {
  while (m_pos < m_src.size()) {
    char c = m_src[m_pos];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
    ++m_pos;
  }
  size_t pos = m_pos;
  if (m_pos >= m_src.size()) return make(Tok::End, pos);
  char c = m_src[m_pos];
  char d = m_pos + 1 < m_src.size() ? m_src[m_pos + 1] : '\0';

  if (is_digit(c) || (c == '.' && is_digit(d))) {
    size_t end = m_pos;
    while (end < m_src.size() && is_digit(m_src[end])) ++end;
    // The point belongs to the number only when a digit follows it: 1.AND.2 gives 1, .AND. and 2,
    // while .5 is a single number.
    if (end + 1 < m_src.size() && m_src[end] == '.' && is_digit(m_src[end + 1])) {
      ++end;
      while (end < m_src.size() && is_digit(m_src[end])) ++end;
    }
    Token t = make(Tok::Number, pos);
    // strtod needs a terminated text, which a view into the source does not provide, hence the
    // copy.
    t.number = std::strtod(std::string(m_src.substr(m_pos, end - m_pos)).c_str(), nullptr);
    m_pos = end;
    return t;
  }
  if (is_name_start(c)) {
    size_t end = m_pos;
    while (end < m_src.size() && is_name_char(m_src[end])) ++end;
    Token t = make(Tok::Name, pos);
    t.text = rt::upper(m_src.substr(m_pos, end - m_pos));
    m_pos = end;
    return t;
  }
  if (c == '"' || c == '\'') {
    ++m_pos;
    return quoted(c, pos);
  }
  // After an operand the '[' falls through to the symbols below and becomes LBracket.
  if (c == '[' && !m_after_operand) {
    ++m_pos;
    return quoted(']', pos);
  }
  if (c == '.') {
    struct Dotted { std::string_view word; Tok kind; };
    static constexpr Dotted words[] = {
        {".AND.", Tok::And}, {".OR.", Tok::Or}, {".NOT.", Tok::Not},
        {".T.", Tok::True},  {".F.", Tok::False},
    };
    for (const Dotted& w : words) {
      if (dotted_word(w.word)) {
        m_pos += w.word.size();
        return make(w.kind, pos);
      }
    }
    return make(Tok::Bad, pos);
  }

  struct Symbol { std::string_view text; Tok kind; };
  // longer symbols first
  static constexpr Symbol symbols[] = {
      {"->", Tok::Arrow}, {":=", Tok::Assign}, {"**", Tok::Power}, {"==", Tok::ExactEq},
      {"!=", Tok::NotEq}, {"<>", Tok::NotEq},  {"<=", Tok::LessEq}, {">=", Tok::GreaterEq},
      {"(", Tok::LParen}, {")", Tok::RParen},  {"[", Tok::LBracket}, {"]", Tok::RBracket},
      {"{", Tok::LBrace}, {"}", Tok::RBrace},  {",", Tok::Comma},    {"|", Tok::Bar},
      {":", Tok::Colon},  {"+", Tok::Plus},    {"-", Tok::Minus},    {"*", Tok::Star},
      {"/", Tok::Slash},  {"%", Tok::Percent}, {"^", Tok::Power},    {"=", Tok::Eq},
      {"#", Tok::NotEq},  {"<", Tok::Less},    {">", Tok::Greater},  {"$", Tok::Dollar},
      {"!", Tok::Not},
  };
  // The first match wins, so ** has to stand before * or it would come out as two Star tokens.
  for (const Symbol& s : symbols) {
    if (m_src.substr(m_pos, s.text.size()) == s.text) {
      m_pos += s.text.size();
      return make(s.kind, pos);
    }
  }
  ++m_pos;
  return make(Tok::Bad, pos);
}

}  // namespace expr::detail
