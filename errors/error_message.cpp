// ERRORMESSAGE: "Error" or "Warning", the raising part and its own number,
// the description and the file (or else the operation) concerned.
#include <string>

#include "errors/decimal.h"
#include "errors/error_member.h"
#include "errors/errors.h"

namespace errors {

namespace {
std::string text_of(const rt::Value& v) { return v.is_text() ? v.text() : std::string(); }
}  // namespace

std::string error_message(const rt::Value& error) {
  // "Error" or "Warning" by the severity.
  std::string out = error_member(error, "SEVERITY").number() > 1 ? "Error" : "Warning";
  out += " ";
  // The subsystem, "???" when it is no text.
  rt::Value subsystem = error_member(error, "SUBSYSTEM");
  out += subsystem.is_text() ? subsystem.text() : "???";
  // Its code after "/", "/???" when it is no number.
  rt::Value subcode = error_member(error, "SUBCODE");
  out += subcode.is_number() ? "/" + decimal(subcode.number()) : "/???";
  // The description, when there is one.
  if (rt::Value description = error_member(error, "DESCRIPTION"); description.is_text())
    out += "  " + description.text();
  // The file name is preferred to the operation.
  std::string filename = text_of(error_member(error, "FILENAME"));
  std::string operation = text_of(error_member(error, "OPERATION"));
  if (!filename.empty())
    out += ": " + filename;
  else if (!operation.empty())
    out += ": " + operation;
  return out;
}

}  // namespace errors
