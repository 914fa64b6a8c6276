#pragma once
// Error objects and the one process-wide handler.
//
// A failing operation builds an ErrorObject and calls rt::raise(), which hands
// it synchronously to the installed handler (a code block receiving the
// object) and returns the handler's answer to the failing operation: a
// substitute value, or false for a quiet failure. A handler that decides the
// failure is fatal ends the process itself (rt::end_process).
//
// Generic codes (GENCODE):
//   1  argument error (wrong kind of value, comparing different kinds)
//   2  array bound error
//   5  division by zero
//  12  undefined function
//  14  undefined variable
//  15  no such alias / field
//  16  syntax error (a text that does not compile)
//  21  open failure                    (OSCODE: 2 missing file, 32 sharing violation)
//  24  write error
//  32  damaged file
//  33  data type error in a field
//  35  no table open in the work area
//  36  operation needs exclusive use
//  40  append lock failure
//  41  lock failure
//  43  calls nested too deep (see rt::calls_too_deep)
#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace rt {

enum GenCode : int {
  kErrArgument = 1,
  kErrBound = 2,
  kErrZeroDiv = 5,
  kErrNoFunction = 12,
  kErrNoVariable = 14,
  kErrNoAlias = 15,
  kErrSyntax = 16,
  kErrOpen = 21,
  kErrWrite = 24,
  kErrDamaged = 32,
  kErrDataType = 33,
  kErrNoTable = 35,
  kErrExclusive = 36,
  kErrAppendLock = 40,
  kErrLock = 41,
  kErrTooDeep = 43,
};

// The members the error handler reads. SUBSYSTEM and SUBCODE are plain values
// because a raiser may leave them without a text or a number.
struct ErrorObject final : Object {
  int gencode = 0;
  int oscode = 0;
  bool candefault = false;
  bool canretry = false;
  int severity = 2;  // greater than 1: an error; otherwise a warning
  Value subsystem = Value(std::string("RUNTIME"));
  Value subcode = Value(0);
  Value description = Value(std::string());
  std::string filename;
  std::string operation;
  ValueList args;  // the arguments of the failing operation, when it has any

  std::string class_name() const override { return "ERROR"; }
  bool get(std::string_view member, Value& out) const override;
  bool set(std::string_view member, const Value& v) override;
  void trace(std::vector<Container*>& refs) const override;
  void drop_references() override;
};

// Shortcut for the usual shape of an error.
ErrorObject make_error(int gencode, std::string description, std::string operation = {},
                       std::string subsystem = "RUNTIME", int subcode = 0);

// Installs the process-wide handler (a code block called with the error
// object). An empty value removes it (tests).
void set_error_handler(Value block);
const Value& error_handler();

// Thrown by raise() when no handler is installed: a failure nobody handles.
struct UnhandledError {
  std::shared_ptr<ErrorObject> error;
};

// Hands the error to the handler and returns its answer.
Value raise(ErrorObject e);
Value raise(std::shared_ptr<ErrorObject> e);

}  // namespace rt
