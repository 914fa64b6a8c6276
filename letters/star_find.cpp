#include "letters/star_find.h"

#include "letters/module_lines.h"
#include "letters/trimmed_view.h"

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
  // Statements of the procedure: 927-929 turn the separators into line ends
  // and count the lines, 930-940 search each line, 941 the words were found.
  WordLines lines(words);
  std::string_view line;
  while (lines.next(line)) {
    set_module_line(931);
    std::string_view word = trimmed_view(line);
    set_module_line(932);
    if (word.empty()) return false;
    set_module_line(935);
    size_t pos = text.find(word);
    set_module_line(936);
    if (pos == std::string_view::npos) return false;
    set_module_line(939);
    text.remove_prefix(pos + 1);
  }
  set_module_line(941);
  return true;
}

}  // namespace letters
