// The error layer's procedures by name, for code texts and the window kit.
#include "errors/errors.h"
#include "platform/runtime/procedures.h"

namespace errors {

namespace {

using rt::Value;

int handle_of(const Value& handle) { return static_cast<int>(handle.number()); }

void ERRORSYS() { error_sys(); }
Value DEFERROR(const Value& error) { return def_error(error); }
Value ERRORMESSAGE(const Value& error) { return error_message(error); }
void SHOWERROR(const Value& text, const Value& error) { show_error(text.text(), error); }
// The two names with a leading underscore drop it here: C++ reserves such
// names. LSHOWDETAILERROR answers the detail switch as it was and sets it
// when a logical is passed.
Value LSHOWDETAILERROR(const Value& on) {
  bool before = show_detail();
  if (on.is_logical()) set_show_detail(on.logical());
  return before;
}
void SETERRORLOGFILE(const Value& path) { set_error_log_file(path.text()); }
Value HTML_ERRORLOG() { return html_errorlog(); }
Value HTML_INI(const Value& file, const Value& title) { return html_ini(file.text(), title.text()); }
void HTML_LINETEXT(const Value& handle, const Value& text) { html_linetext(handle_of(handle), text.text()); }
void HTML_LINE(const Value& handle) { html_line(handle_of(handle)); }
void HTML_END(const Value& handle) { html_end(handle_of(handle)); }
Value QV_ESMAP(const Value& procedure, const Value& line) { return qv_esmap(procedure.text(), line.number()); }

}  // namespace

void install() {
  rt::register_procedures({
      {"ERRORSYS", rt::adapt<ERRORSYS>},
      {"DEFERROR", rt::adapt<DEFERROR>},
      {"ERRORMESSAGE", rt::adapt<ERRORMESSAGE>},
      {"SHOWERROR", rt::adapt<SHOWERROR>},
      {"_LSHOWDETAILERROR", rt::adapt<LSHOWDETAILERROR>},
      {"_SETERRORLOGFILE", rt::adapt<SETERRORLOGFILE>},
      {"HTML_ERRORLOG", rt::adapt<HTML_ERRORLOG>},
      {"HTML_INI", rt::adapt<HTML_INI>},
      {"HTML_LINETEXT", rt::adapt<HTML_LINETEXT>},
      {"HTML_LINE", rt::adapt<HTML_LINE>},
      {"HTML_END", rt::adapt<HTML_END>},
      {"QV_ESMAP", rt::adapt<QV_ESMAP>},
  });
}

}  // namespace errors
