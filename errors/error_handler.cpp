// ERRORSYS and DEFERROR: the one process-wide error handler.
#include <string>

#include "errors/decimal.h"
#include "errors/error_member.h"
#include "errors/errors.h"
#include "errors/log_clock.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/table/table.h"

namespace errors {

namespace {

// Inside DEFERROR level 0 is DEFERROR itself and level 1 the handler block;
// the failing procedure is level 2 and its callers follow.
constexpr size_t kFailingLevel = 2;

[[noreturn]] void report_fatal(const rt::Value& error) {
  const std::string crlf = "\r\n";
  // The log opened (or begun); every write below skips a log that is off or
  // could not be opened.
  int handle = html_errorlog();
  // The error's message, with the system's code when there is one.
  std::string message = error_message(error);
  double oscode = error_member(error, "OSCODE").number();
  if (oscode != 0) message += " (DOS Error " + decimal(oscode) + ")";
  // The log's entry: the date and time, then the message.
  html_linetext(handle, "<p class=\"updated\">Date: " + log_date_text() + "  Time: " + log_time_text());
  html_linetext(handle, message + "</p>");
  // The stop box's text begins with the message and the details' heading.
  std::string text = message + crlf + crlf + "Error Details:" + crlf;
  html_linetext(handle, "Error Details:" + crlf);
  // The call levels from the failing procedure outwards, each mapped to its
  // design step, into both; one line for every level, an empty one included.
  for (size_t n = kFailingLevel; !rt::frame_name(n).empty(); ++n) {
    std::string line = qv_esmap(rt::frame_name(n), rt::frame_line(n));
    text += line;
    html_linetext(handle, line);
  }
  // The entry's rule, and the log closed.
  html_line(handle);
  html_end(handle);
  // The stop box, which ends the process.
  show_error(text, error);
}

}  // namespace

void error_sys() {
  // The block reaches DEFERROR by name, and the kit's initialisation
  // _SETERRORLOGFILE: both must be in the table before anything can fail.
  install();
  // Installed once, for the life of the process: a code block of ERRORSYS that hands the error object to DEFERROR and
  // answers with DEFERROR's result.
  rt::set_error_handler(rt::Value(rt::native_block(
      [](const rt::ValueList& args) {
        return rt::call("DEFERROR", rt::Args(rt::ValueList{args.empty() ? rt::Value() : args[0]}));
      },
      "{|e| DEFERROR(e)}", "ERRORSYS")));
  // The kit's initialisation sets the error log's path.
  kit::global_init();
}

rt::Value def_error(const rt::Value& error) {
  double gencode = error_member(error, "GENCODE").number();
  double oscode = error_member(error, "OSCODE").number();
  bool candefault = error_member(error, "CANDEFAULT").logical();
  // A division by zero yields 0.
  if (gencode == double(rt::kErrZeroDiv)) return rt::Value(0);
  // A table held by another process is not opened, quietly.
  if (gencode == double(rt::kErrOpen) && oscode == 32 && candefault) {
    table::set_network_error(true);
    return rt::Value(false);
  }
  // An append whose lock was refused does not happen, quietly.
  if (gencode == double(rt::kErrAppendLock) && candefault) {
    table::set_network_error(true);
    return rt::Value(false);
  }
  // Everything else is fatal and never retried.
  report_fatal(error);
}

}  // namespace errors
