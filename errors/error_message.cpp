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
  // 1.
  std::string out = error_member(error, "SEVERITY").number() > 1 ? "Error" : "Warning";
  out += " ";
  // 2.
  rt::Value subsystem = error_member(error, "SUBSYSTEM");
  out += subsystem.is_text() ? subsystem.text() : "???";
  // 3.
  rt::Value subcode = error_member(error, "SUBCODE");
  out += subcode.is_number() ? "/" + decimal(subcode.number()) : "/???";
  // 4.
  if (rt::Value description = error_member(error, "DESCRIPTION"); description.is_text())
    out += "  " + description.text();
  // 5. The file name is preferred to the operation.
  std::string filename = text_of(error_member(error, "FILENAME"));
  std::string operation = text_of(error_member(error, "OPERATION"));
  if (!filename.empty())
    out += ": " + filename;
  else if (!operation.empty())
    out += ": " + operation;
  return out;
}

}  // namespace errors
