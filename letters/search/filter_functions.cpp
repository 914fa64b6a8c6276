// STARFIND and CHECKDATEIN as the filter calls them by name, once per record.
#include "letters/search/filter_functions.h"

#include "letters/module_lines.h"
#include "letters/search/check_date_in.h"
#include "letters/search/star_find.h"
#include "platform/runtime/errors.h"

namespace letters {

// A filter over a table whose fields are not texts where the register
// expects them is a run-time error, as the text functions it uses would
// raise.
using rt::argument_error;

// Their statements cannot fail past the checks of their arguments, so the
// frame's line is set once, at the first statement of the body.
rt::Value STARFIND(rt::Args& args) {
  set_module_line(927);
  const rt::ValueList& v = args.values();
  if (v.size() < 2 || !v[0].is_text() || !v[1].is_text()) return argument_error("STARFIND", args);
  return rt::Value(star_find(v[0].text(), v[1].text()));
}

rt::Value CHECKDATEIN(rt::Args& args) {
  set_module_line(965);
  const rt::ValueList& v = args.values();
  if (v.size() < 3 || !v[0].is_text() || !v[1].is_text() || !v[2].is_text())
    return argument_error("CHECKDATEIN", args);
  return rt::Value(check_date_in(v[0].text(), v[1].text(), v[2].text()));
}

namespace {

bool star_find_texts(const std::string_view* t) { return star_find(t[0], t[1]); }
bool check_date_in_texts(const std::string_view* t) { return check_date_in(t[0], t[1], t[2]); }

// A search's words and date bounds are constants of its filter: cut and
// reduced once, not for every record.
class PreparedStarFind final : public rt::PreparedTextTest {
 public:
  explicit PreparedStarFind(std::string_view words) : m_words(words) {}
  bool test(const std::string_view* t) const override { return m_words.found_in(t[1]); }

 private:
  StarWords m_words;
};

class PreparedCheckDateIn final : public rt::PreparedTextTest {
 public:
  PreparedCheckDateIn(std::string_view from, std::string_view to) : m_bounds(from, to) {}
  bool test(const std::string_view* t) const override { return m_bounds.hold(t[0]); }

 private:
  DateBounds m_bounds;
};

std::unique_ptr<rt::PreparedTextTest> prepare_star_find(const rt::TextConstant* c) {
  if (!c[0]) return nullptr;
  return std::make_unique<PreparedStarFind>(*c[0]);
}

std::unique_ptr<rt::PreparedTextTest> prepare_check_date_in(const rt::TextConstant* c) {
  if (!c[1] || !c[2]) return nullptr;
  return std::make_unique<PreparedCheckDateIn>(*c[1], *c[2]);
}

}  // namespace

// The filter runs the two tests on the record's own bytes (a memo's text,
// the date field), without a call level: with texts for arguments neither
// can fail, so no error can name the line a call level would hold.
void register_filter_tests() {
  rt::register_text_test("STARFIND", {2, star_find_texts, prepare_star_find});
  rt::register_text_test("CHECKDATEIN", {3, check_date_in_texts, prepare_check_date_in});
}

}  // namespace letters
