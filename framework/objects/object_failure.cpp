/*
 * Turns each kind of object-layer failure into its console lines and passes them to one shared
 * routine that writes them in order and ends the process.
 */
#include "framework/objects/object_failure.h"

#include <string>

#include "platform/console/console.h"
#include "platform/runtime/process.h"

namespace fw {

namespace {

// Written whatever QV_VISIBLE says; the program then quits as the console's
// quit does, running the run-time's exit list.
[[noreturn]] void fail(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) con::console().write_line(line);
  // Stays after the loop: nothing placed below it would run.
  rt::end_process(0, rt::EndKind::Orderly);
}

}  // namespace

void fail_class_not_found() { fail({"Error : class not found"}); }

void fail_object_not_found() { fail({" ERROR : OBJECT NOT FOUND "}); }

void fail_mother_class(const rt::Value& parent_name) {
  // A parent name that is not text is shown as empty, so the message still appears.
  std::string name = parent_name.is_text() ? parent_name.text() : std::string();
  fail({" Error Mother Class not found ! ", " Mother Class Name :- " + name});
}

// The joined string is a temporary that lives until the full call ends, so the view passed on
// stays valid while it is written.
void fail_method(std::string_view member) { fail({"Error : Method " + std::string(member) + " Not Found"}); }

void fail_attribute(std::string_view part) { fail({"Error : Attribute " + std::string(part) + " Not Found"}); }

void fail_location(const rt::Value& location) {
  std::string text = location.is_text() ? location.text() : std::string();
  fail({"Error : Location " + text + " Not Found"});
}

}  // namespace fw
