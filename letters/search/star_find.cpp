#include "letters/search/star_find.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "letters/search/trimmed_view.h"
#include "platform/runtime/bytes.h"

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

// Where word first stands in text, or npos. Subjects are short and the
// first letter of an Arabic word is a common one, so the places are found by
// the word's first and last letters together, sixteen places at once, and
// only those are compared.
size_t find_word(std::string_view text, std::string_view word) {
  const size_t n = word.size();
  if (n > text.size()) return std::string_view::npos;
  const char* const t = text.data();
  const char* const w = word.data();
  const size_t places = text.size() - n + 1;
  auto matches = [&](size_t at) { return t[at] == w[0] && rt::same_bytes(t + at + 1, w + 1, n - 1); };
  size_t at = 0;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(w[0]), last = _mm_set1_epi8(w[n - 1]);
  for (; at + 16 <= places; at += 16) {
    __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
    __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at + n - 1));
    auto hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
    for (; hits != 0; hits &= hits - 1) {
      size_t place = at + static_cast<size_t>(__builtin_ctz(hits));
      if (rt::same_bytes(t + place + 1, w + 1, n - 1)) return place;
    }
  }
#endif
  for (; at < places; ++at)
    if (matches(at)) return at;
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
