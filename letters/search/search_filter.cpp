/*
 * Turns the chosen search criteria into one filter expression and installs it on the current work
 * area. The term functions each return a fragment, search_filter_text chains them after 1=1, and
 * install_search_filter compiles the result.
 */
#include "letters/search/search_filter.h"

#include "platform/expr/expr.h"
#include "platform/table/table.h"

namespace letters {

std::string letter_type_term(int item) { return " .AND. LETTYPE = " + std::to_string(item); }

std::string prefix_term(std::string_view field, std::string_view value) {
  // Only value becomes a literal; field enters the expression as it stands, so it must be a field
  // name.
  return " .AND. " + std::string(field) + " = " + expr::literal(value);
}

std::string subject_term(std::string_view words) {
  return " .AND. STARFIND(" + expr::literal(words) + ", LETNAME)";
}

std::string date_range_term(std::string_view field, std::string_view from, std::string_view to) {
  return " .AND. CHECKDATEIN(" + std::string(field) + ", " + expr::literal(from) + ", " +
         expr::literal(to) + ")";
}

// M->TRUE is the public variable that MAIN defines and sets, so it must exist when the filter
// runs.
std::string flag_term(std::string_view field) { return " .AND. " + std::string(field) + " = M->TRUE"; }

std::string search_filter_text(const SearchCriteria& c) {
  // Letter type 2 with only follow_up1 ticked gives 1=1 .AND. LETTYPE = 2 .AND. MOTNUM1 = M->TRUE.
  std::string text = kFilterAll;
  text += letter_type_term(c.letter_type);
  if (c.letter_number) text += prefix_term("LETNUM", *c.letter_number);
  if (c.issuing_party) text += prefix_term("LETREGION", *c.issuing_party);
  if (c.subject_words) text += subject_term(*c.subject_words);
  if (c.issue_date) text += date_range_term("LETDATE", c.issue_date->from, c.issue_date->to);
  if (c.registration_date)
    text += date_range_term("RECDATE", c.registration_date->from, c.registration_date->to);
  if (c.reminder_date) text += date_range_term("LETREM", c.reminder_date->from, c.reminder_date->to);
  // A flag left unticked adds no term, so letters with and without that follow-up both pass.
  if (c.follow_up1) text += flag_term("MOTNUM1");
  if (c.follow_up2) text += flag_term("MOTNUM2");
  if (c.follow_up3) text += flag_term("MOTNUM3");
  if (c.department) text += prefix_term("LETDEP", *c.department);
  return text;
}

void install_search_filter(const std::string& text) {
  rt::BlockRef condition = expr::compile_block("{||" + text + "}");
  // A text that does not compile has been reported by the compiler; the
  // table keeps the filter it had.
  if (condition) table::set_filter(condition, text);
}

}  // namespace letters
