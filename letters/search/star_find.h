#pragma once
// STARFIND: the subject words of a search, found in a subject in the order
// typed. Blanks and asterisks separate the words; each word is searched from
// the second character of the previous word's match on, so words may overlap.
#include <string_view>
#include <vector>

namespace letters {

// Width of the memo lines the words are cut into (a longer word continues as
// a further word).
inline constexpr size_t kStarFindLineWidth = 254;

bool star_find(std::string_view words, std::string_view text);

// The words cut once, for a search that tests many subjects with the same
// words. Holds views of the words text, which must outlive it.
class StarWords {
 public:
  explicit StarWords(std::string_view words);
  bool found_in(std::string_view text) const;

 private:
  std::vector<std::string_view> m_words;
  bool m_blank_word = false;  // a word that trims to nothing: never found
};

}  // namespace letters
