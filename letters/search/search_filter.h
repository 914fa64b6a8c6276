#pragma once
// The search filter: an expression text over LetterRecord that begins with
// the always-true "1=1" and joins one term per chosen criterion with .AND.
// Typed values enter the text only as literals (expr::literal), so they stay
// data: whatever they hold, the filter compiles and tests those characters.
//
// The text is kept in the named global MYSE and installed on the letters
// table as a code block together with the text itself, which the grid
// evaluates again when it refreshes.
#include <optional>
#include <string>
#include <string_view>

namespace letters {

inline constexpr const char* kFilterAll = "1=1";
inline constexpr const char* kFilterGlobal = "MYSE";

// Terms, each beginning with the .AND. that joins it to the text before it.
std::string letter_type_term(int item);                                   // LETTYPE = item
std::string prefix_term(std::string_view field, std::string_view value);  // field = value
std::string subject_term(std::string_view words);                         // STARFIND(words, LETNAME)
std::string date_range_term(std::string_view field, std::string_view from, std::string_view to);
std::string flag_term(std::string_view field);                            // field = M->TRUE

struct DateRange {
  std::string from, to;  // date texts "yyyy/mm/dd"
};

// The criteria of the search window, as DOFILTER reads them: an empty
// optional is a criterion that is not ticked. Texts as they reach the term
// (letter number, issuing party and department already trimmed).
struct SearchCriteria {
  int letter_type = 1;
  std::optional<std::string> letter_number{};
  std::optional<std::string> issuing_party{};
  std::optional<std::string> subject_words{};
  std::optional<DateRange> issue_date{};
  std::optional<DateRange> registration_date{};
  std::optional<DateRange> reminder_date{};
  bool follow_up1 = false, follow_up2 = false, follow_up3 = false;
  std::optional<std::string> department{};
};

// The whole filter text, terms in the order DOFILTER adds them.
std::string search_filter_text(const SearchCriteria& criteria);

// Compiles the text into a block and installs it as the filter of the
// current work area, with the text as its description.
void install_search_filter(const std::string& text);

}  // namespace letters
