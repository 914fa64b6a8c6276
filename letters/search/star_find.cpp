#include "letters/search/star_find.h"

#include <cstring>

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

// Where word first stands in text, or npos. The words are short: each place
// where the first character stands is compared in place.
size_t find_word(std::string_view text, std::string_view word) {
  const size_t n = word.size();
  if (n > text.size()) return std::string_view::npos;
  const char* const begin = text.data();
  const char* const last = begin + (text.size() - n);  // the last place the word fits
  for (const char* at = begin; at <= last; ++at) {
    at = static_cast<const char*>(std::memchr(at, word[0], static_cast<size_t>(last - at) + 1));
    if (!at) break;
    size_t i = 1;
    while (i < n && at[i] == word[i]) ++i;
    if (i == n) return static_cast<size_t>(at - begin);
  }
  return std::string_view::npos;
}

}  // namespace

StarWords::StarWords(std::string_view words) {
  WordLines lines(words);
  std::string_view line;
  while (lines.next(line)) {
    std::string_view word = trimmed_view(line);
    if (word.empty()) {
      m_blank_word = true;
      return;
    }
    m_words.push_back(word);
  }
}

bool StarWords::found_in(std::string_view text) const {
  if (m_blank_word) return false;
  for (std::string_view word : m_words) {
    size_t pos = find_word(text, word);
    if (pos == std::string_view::npos) return false;
    // the next word from the second character of this match on
    text.remove_prefix(pos + 1);
  }
  return true;
}

bool star_find(std::string_view words, std::string_view text) { return StarWords(words).found_in(text); }

}  // namespace letters
