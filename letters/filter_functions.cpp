// STARFIND and CHECKDATEIN as the filter calls them by name, once per record.
#include "letters/search_procedures.h"

#include "letters/check_date_in.h"
#include "letters/module_lines.h"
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

// Their statements cannot fail past the checks of their arguments, so the
// frame's line is set once, at the first statement of the body.
rt::Value STARFIND(rt::Args& args) {
  set_module_line(927);
  if (!args[1].is_text() || !args[2].is_text()) return argument_error("STARFIND", args);
  return rt::Value(star_find(args[1].text(), args[2].text()));
}

rt::Value CHECKDATEIN(rt::Args& args) {
  set_module_line(965);
  if (!args[1].is_text() || !args[2].is_text() || !args[3].is_text())
    return argument_error("CHECKDATEIN", args);
  return rt::Value(check_date_in(args[1].text(), args[2].text(), args[3].text()));
}

}  // namespace letters
