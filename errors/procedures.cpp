// The error layer's procedures by name, for code texts and the window kit.
#include "errors/errors.h"
#include "platform/runtime/procedures.h"

namespace errors {

namespace {

int handle_arg(const rt::Args& a) { return static_cast<int>(a[1].number()); }

rt::Value p_errorsys(rt::Args&) {
  error_sys();
  return rt::Value();
}
rt::Value p_deferror(rt::Args& a) { return def_error(a[1]); }
rt::Value p_errormessage(rt::Args& a) { return rt::Value(error_message(a[1])); }
rt::Value p_showerror(rt::Args& a) { show_error(a[1].text(), a[2]); }
rt::Value p_lshowdetailerror(rt::Args& a) {
  bool before = show_detail();
  if (a[1].is_logical()) set_show_detail(a[1].logical());
  return rt::Value(before);
}
rt::Value p_seterrorlogfile(rt::Args& a) {
  set_error_log_file(a[1].text());
  return rt::Value();
}
rt::Value p_html_errorlog(rt::Args&) { return rt::Value(html_errorlog()); }
rt::Value p_html_ini(rt::Args& a) { return rt::Value(html_ini(a[1].text(), a[2].text())); }
rt::Value p_html_linetext(rt::Args& a) {
  html_linetext(handle_arg(a), a[2].text());
  return rt::Value();
}
rt::Value p_html_line(rt::Args& a) {
  html_line(handle_arg(a));
  return rt::Value();
}
rt::Value p_html_end(rt::Args& a) {
  html_end(handle_arg(a));
  return rt::Value();
}
rt::Value p_qv_esmap(rt::Args& a) { return rt::Value(qv_esmap(a[1].text(), a[2].number())); }

}  // namespace

void install() {
  rt::register_procedures({
      {"ERRORSYS", p_errorsys},
      {"DEFERROR", p_deferror},
      {"ERRORMESSAGE", p_errormessage},
      {"SHOWERROR", p_showerror},
      {"_LSHOWDETAILERROR", p_lshowdetailerror},
      {"_SETERRORLOGFILE", p_seterrorlogfile},
      {"HTML_ERRORLOG", p_html_errorlog},
      {"HTML_INI", p_html_ini},
      {"HTML_LINETEXT", p_html_linetext},
      {"HTML_LINE", p_html_line},
      {"HTML_END", p_html_end},
      {"QV_ESMAP", p_qv_esmap},
  });
}

}  // namespace errors
