#include "platform/runtime/errors.h"

#include "platform/runtime/callstack.h"
#include "platform/runtime/text.h"

namespace rt {

namespace {
// Created on first use, so a handler can be installed during static initialisation.
Value& handler_slot() {
  static Value handler;
  return handler;
}
}  // namespace

bool ErrorObject::get(std::string_view member, Value& out) const {
  std::string m = upper(member);
  if (m == "GENCODE") out = gencode;
  else if (m == "OSCODE") out = oscode;
  else if (m == "CANDEFAULT") out = candefault;
  else if (m == "CANRETRY") out = canretry;
  else if (m == "SEVERITY") out = severity;
  else if (m == "SUBSYSTEM") out = subsystem;
  else if (m == "SUBCODE") out = subcode;
  else if (m == "DESCRIPTION") out = description;
  else if (m == "FILENAME") out = filename;
  else if (m == "OPERATION") out = operation;
  else if (m == "ARGS") out = Value::array(args);
  else return false;
  return true;
}

// ARGS can be read through get but not assigned here: setting it returns false, like an unknown
// member.
bool ErrorObject::set(std::string_view member, const Value& v) {
  std::string m = upper(member);
  if (m == "GENCODE") gencode = static_cast<int>(v.number());
  else if (m == "OSCODE") oscode = static_cast<int>(v.number());
  else if (m == "CANDEFAULT") candefault = v.logical();
  else if (m == "CANRETRY") canretry = v.logical();
  else if (m == "SEVERITY") severity = static_cast<int>(v.number());
  else if (m == "SUBSYSTEM") subsystem = v;
  else if (m == "SUBCODE") subcode = v;
  else if (m == "DESCRIPTION") description = v;
  else if (m == "FILENAME") filename = v.text();
  else if (m == "OPERATION") operation = v.text();
  else return false;
  return true;
}

void ErrorObject::trace(std::vector<Container*>& refs) const {
  for (const Value* v : {&subsystem, &subcode, &description}) trace_value(*v, refs);
  for (const Value& v : args) trace_value(v, refs);
}

void ErrorObject::drop_references() {
  subsystem = subcode = description = Value();
  ValueList dropped;
  dropped.swap(args);
}

ErrorObject make_error(int gencode, std::string description, std::string operation,
                       std::string subsystem, int subcode) {
  ErrorObject e;
  e.gencode = gencode;
  e.description = std::move(description);
  e.operation = std::move(operation);
  e.subsystem = std::move(subsystem);
  // A subcode of 0 means derive it: gencode 12 gives 1012.
  e.subcode = subcode == 0 ? 1000 + gencode : subcode;
  return e;
}

void set_error_handler(Value block) { handler_slot() = std::move(block); }
const Value& error_handler() { return handler_slot(); }

Value raise(ErrorObject e) { return raise(std::make_shared<ErrorObject>(std::move(e))); }

Value raise(std::shared_ptr<ErrorObject> e) {
  Value handler = handler_slot();  // a copy: the handler may replace itself
  if (!handler.is_block()) throw UnhandledError{std::move(e)};
  HandlerRoom room;  // an error raised at the call limit can still be reported
  return eval_block(handler, {Value(ObjectRef(e))});
}

}  // namespace rt
