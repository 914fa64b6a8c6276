#pragma once
// STARFIND: the subject words of a search, found in a subject in the order
// typed. Blanks and asterisks separate the words; each word is searched from
// the second character of the previous word's match on, so words may overlap.
#include <string_view>

namespace letters {

// Width of the memo lines the words are cut into (a longer word continues as
// a further word).
inline constexpr size_t kStarFindLineWidth = 254;

bool star_find(std::string_view words, std::string_view text);

}  // namespace letters
