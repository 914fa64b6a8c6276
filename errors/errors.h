#pragma once
// The process-wide error handler, the HTML error log and the step mapper.
//
// Every run-time failure reaches DEFERROR through the handler block that
// ERRORSYS installs. Division by zero and the two quiet table failures pass
// with a defined answer; every other failure is written to the error log,
// shown in the stop box "Runtime Error" and ends the process with exit code 0.
// Each operation is also registered by its upper-case name (install()), so
// code texts and the window kit reach it by name.
#include <string>
#include <string_view>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace errors {

// Registers ERRORSYS, DEFERROR, ERRORMESSAGE, SHOWERROR, _LSHOWDETAILERROR,
// _SETERRORLOGFILE, HTML_ERRORLOG, HTML_INI, HTML_LINETEXT, HTML_LINE,
// HTML_END and QV_ESMAP in the procedure table.
void install();

// --- error handler

// Installs the handler block (its call level is "(b)ERRORSYS", it hands the
// error object to DEFERROR by name) and runs the window kit's initialisation.
void error_sys();

// The handler: 0 for a division by zero, false for the two quiet table
// failures (the network-error flag is set); any other failure is reported and
// the process ends inside the call. Call it through DEFERROR by name (the
// handler block does), so that the failing procedure is call level 2.
rt::Value def_error(const rt::Value& error);

// The one-line description of an error object: "Error RUNTIME/1005  Division by
// zero: name". Members that the object lacks read as empty.
std::string error_message(const rt::Value& error);

// Releases hot keys and fonts, closes every table, shows the stop box and ends
// the process at once with exit code 0. error may be empty (the window kit's
// own report): the text is shown then, whatever the show-detail flag says.
[[noreturn]] void show_error(std::string_view text, const rt::Value& error);

// The show-detail flag: true from the start of the process.
bool show_detail();
void set_show_detail(bool on);

// --- HTML error log

inline constexpr const char* kLogTitle = "Runtime Errorlog File<br>";

// The log path: the default path when path is empty or all blanks, else path.
void set_error_log_file(std::string_view path);
// The default log path for a program file: on Windows its folder in upper
// case (up to the last backslash; the first two characters when it holds
// none) followed by "\ErrorLog.htm"; on the host build its folder as it is
// followed by "/ErrorLog.htm" (module_path_win32.cpp, module_path_host.cpp).
std::string default_log_path(std::string_view module_path);

int html_errorlog();
int html_ini(std::string_view file, std::string_view title);
void html_linetext(int handle, std::string_view text);
void html_line(int handle);
void html_end(int handle);

// The head's style block, one line.
extern const std::string_view kStyleBlock;

// --- step mapper

// "Called From: " + goal, step and resistance of a call level whose procedure
// is a registered code text with step-map entries; "" for every other level.
std::string qv_esmap(std::string_view procedure, double line);

}  // namespace errors
