/*
 * Registers the libraries and procedures once per process, then on each call sets the given native
 * function, empties the script and makes the process end by exception.
 */
#include "tests/letters/scripted_register.h"

#include "letters/letters.h"
#include "platform/expr/expr.h"
#include "platform/kit/kit_script.h"
#include "platform/runtime/process.h"
#include "platform/table/table.h"

namespace letters_test {

void prepare_scripted_register(rt::Value (*native_call)(rt::Args&)) {
  // The static's initializer runs on the first call only.
  static const bool installed = [] {
    expr::register_library();
    table::install();
    letters::install();
    return true;
  }();
  (void)installed;
  rt::register_procedure("CALLDLL32", native_call);
  kit::script::reset();
  rt::end_by_exception();
}

}  // namespace letters_test
