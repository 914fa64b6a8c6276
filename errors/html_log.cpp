// The HTML error log: one file, created with its head by the first fatal
// failure; every later failure appends an entry after the last "</BODY></HTML>".
//
//   head   <HTML><HEAD><TITLE>title</TITLE></HEAD>style<BODY>  CR LF
//          <H1 Align=Center>title</H1><BR>                     CR LF
//          <HR>                                                CR LF
//   entry  text<BR>                                            CR LF  (one per line)
//          <HR>                                                CR LF
//          </BODY></HTML>                                      (no line end)
//
// The path and the logging switch live in the window kit's global state.
#include <string>

#include "errors/errors.h"
#include "errors/log_file.h"
#include "errors/module_path.h"
#include "platform/kit/kit_system.h"
#include "platform/runtime/text.h"

namespace errors {

const std::string_view kStyleBlock =
    "<style> body{ font-family: sans-serif;background-color: #ffffff;font-size: 75%;color: "
    "#000000;}h1{font-family: sans-serif;font-size: 150%;color: #0000cc;font-weight: "
    "bold;background-color: #f0f0f0;}.updated{font-family: sans-serif;color: #cc0000;font-size: "
    "110%;}.normaltext{font-family: sans-serif;font-size: 100%;color: #000000;font-weight: "
    "normal;text-transform: none;text-decoration: none;}</style>";

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string log_path() { return kit::global_slot(kit::kSlotErrorLogPath).text(); }
bool logging_on() { return kit::global_slot(kit::kSlotErrorLogging).logical(); }
bool writable(int handle) { return handle > 0 && logging_on(); }

}  // namespace

void set_error_log_file(std::string_view path) {
  bool blank = path.find_first_not_of(' ') == std::string_view::npos;
  kit::global_slot(kit::kSlotErrorLogPath) =
      rt::Value(blank ? default_log_path(module_file_name()) : std::string(path));
}

int html_errorlog() {
  // 1.-2. Nothing at all while logging is off.
  if (!logging_on()) return -1;
  std::string path = log_path();
  int handle = -1;
  if (!logfile::exists(path)) {
    // 3. A new file gets its head and the head's rule.
    handle = html_ini(path, kLogTitle);
    if (handle > 0) html_line(handle);
  } else {
    // 4. An existing one is continued at its end; a failed open shows nothing.
    handle = logfile::open_read_write(path);
    if (handle > 0) logfile::seek_end(handle);
  }
  return handle;
}

int html_ini(std::string_view file, std::string_view title) {
  if (!logging_on()) return -1;
  std::string path(file);
  int os_error = 0;
  int handle = logfile::create(path, os_error);
  if (handle <= 0 || os_error != 0) {
    kit::message_box(kit::BoxKind::Stop, "Can`t open errorlog file " + path, "Error");
    return -1;
  }
  std::string head = "<HTML><HEAD><TITLE>" + std::string(title) + "</TITLE></HEAD>" +
                     std::string(kStyleBlock) + "<BODY>" + std::string(kCrLf) +
                     "<H1 Align=Center>" + std::string(title) + "</H1><BR>" + std::string(kCrLf);
  logfile::write(handle, head);
  return handle;
}

void html_linetext(int handle, std::string_view text) {
  if (!writable(handle)) return;
  // only blanks go: a CR LF at the end of the text stays before the <BR>
  logfile::write(handle, rt::trim_end(text) + "<BR>" + std::string(kCrLf));
}

void html_line(int handle) {
  if (!writable(handle)) return;
  logfile::write(handle, "<HR>" + std::string(kCrLf));
}

void html_end(int handle) {
  if (!writable(handle)) return;
  logfile::write(handle, "</BODY></HTML>");
  logfile::close(handle);
}

}  // namespace errors
