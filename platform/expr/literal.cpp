// Texts carried as data: a literal the parser reads back as exactly the text.
#include <string>
#include <string_view>

#include "platform/expr/expr.h"

namespace expr {

// The text is cut into the longest pieces that one of the three quote forms
// can enclose (a piece may not hold its own closing quote), joined with "+".
// A zero byte, which no text form should have to carry, is written CHR(0).
std::string literal(std::string_view text) {
  if (text.empty()) return "\"\"";
  std::string out;
  auto add = [&out](std::string_view piece) {
    if (!out.empty()) out += '+';
    out += piece;
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\0') {
      add("CHR(0)");
      ++i;
      continue;
    }
    // which forms can still hold the piece
    bool dq = true, sq = true, br = true;
    size_t end = i;
    while (end < text.size() && text[end] != '\0') {
      char c = text[end];
      bool ndq = dq && c != '"', nsq = sq && c != '\'', nbr = br && c != ']';
      if (!ndq && !nsq && !nbr) break;
      dq = ndq, sq = nsq, br = nbr;
      ++end;
    }
    std::string_view piece = text.substr(i, end - i);
    char open = dq ? '"' : sq ? '\'' : '[';
    char close = open == '[' ? ']' : open;
    std::string quoted;
    quoted.reserve(piece.size() + 2);
    quoted.push_back(open);
    quoted.append(piece);
    quoted.push_back(close);
    add(quoted);
    i = end;
  }
  return out;
}

}  // namespace expr
