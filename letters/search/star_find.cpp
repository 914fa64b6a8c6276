#include "letters/search/star_find.h"

#include "letters/search/trimmed_view.h"

namespace letters {

namespace {

// The words text once every blank and asterisk has become CR LF, read as
// memo lines of kStarFindLineWidth: each CR LF ends a line, a final one adds
// no further line, and a line longer than the width continues on the next.
// Since no blank is left, the word wrap never finds a place to break but the
// width itself. Walks the lines without building the replaced text.
class WordLines {
 public:
  explicit WordLines(std::string_view words) : m_rest(words) {}

  // The next line, or false after the last.
  bool next(std::string_view& line) {
    if (m_rest.empty()) return false;
    size_t end = 0;
    size_t separator = 0;  // characters that end the line
    while (end < m_rest.size()) {
      char c = m_rest[end];
      if (c == ' ' || c == '*') {
        separator = 1;
        break;
      }
      if (c == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n') {
        separator = 2;
        break;
      }
      ++end;
    }
    if (end > kStarFindLineWidth) {
      line = m_rest.substr(0, kStarFindLineWidth);
      m_rest.remove_prefix(kStarFindLineWidth);
      return true;
    }
    line = m_rest.substr(0, end);
    m_rest.remove_prefix(end + separator);
    return true;
  }

 private:
  std::string_view m_rest;
};

}  // namespace

bool star_find(std::string_view words, std::string_view text) {
  WordLines lines(words);
  std::string_view line;
  while (lines.next(line)) {
    std::string_view word = trimmed_view(line);
    if (word.empty()) return false;
    size_t pos = text.find(word);
    if (pos == std::string_view::npos) return false;
    // the next word from the second character of this match on
    text.remove_prefix(pos + 1);
  }
  return true;
}

}  // namespace letters
