#include "letters/search_procedures.h"

#include "letters/check_date_in.h"
#include "letters/star_find.h"
#include "platform/runtime/errors.h"

namespace letters {

namespace {

// A filter over a table whose fields are not texts where the register
// expects them is a run-time error, as the text functions it uses would
// raise.
rt::Value argument_error(const char* operation, const rt::Args& args) {
  rt::ErrorObject e = rt::make_error(rt::kErrArgument, "Argument error", operation);
  e.args = args.values();
  return rt::raise(std::move(e));
}

}  // namespace

rt::Value STARFIND(rt::Args& args) {
  if (!args[1].is_text() || !args[2].is_text()) return argument_error("STARFIND", args);
  return rt::Value(star_find(args[1].text(), args[2].text()));
}

rt::Value CHECKDATEIN(rt::Args& args) {
  if (!args[1].is_text() || !args[2].is_text() || !args[3].is_text())
    return argument_error("CHECKDATEIN", args);
  return rt::Value(check_date_in(args[1].text(), args[2].text(), args[3].text()));
}

void register_search_procedures() {
  rt::register_procedures({
      {"FINDLET", FINDLET},
      {"BROWSECLICK", BROWSECLICK},
      {"LETPASS", LETPASS},
      {"LETDEL", LETDEL},
      {"DOFILTER", DOFILTER},
      {"STARFIND", STARFIND},
      {"CHECKDATEIN", CHECKDATEIN},
  });
}

}  // namespace letters
