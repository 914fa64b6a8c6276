// The procedures that expressions call by name: the run-time library's and
// the two that belong to the expression language itself.
#include <string>

#include "platform/expr/expr.h"
#include "platform/rtl/procedures.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"

namespace expr {

namespace {

// EVAL(block, args...)
rt::Value EVAL(rt::Args& a) {
  rt::ValueList args(a.values().begin() + (a.count() ? 1 : 0), a.values().end());
  return rt::eval_block(a[1], args);
}

// While TYPE probes a text, a failure ends the probe instead of reaching the
// process's handler; only calls nested too deep are the program's fault, not
// the text's, and go to that handler still (a probe that gave "U" for them
// would let a block that probes itself twice run on for ever).
struct ProbeFailed {
  int gencode;
};

rt::Value probe_failed(const rt::ValueList& args, const rt::Value& process_handler) {
  auto e = args.empty() ? nullptr : std::dynamic_pointer_cast<rt::ErrorObject>(args[0].object());
  if (e && e->gencode == rt::kErrTooDeep && process_handler.is_block()) return rt::eval_block(process_handler, args);
  throw ProbeFailed{e ? e->gencode : 0};
}

class HandlerRestore {
 public:
  explicit HandlerRestore(rt::Value replacement) : m_saved(rt::error_handler()) {
    rt::set_error_handler(std::move(replacement));
  }
  ~HandlerRestore() { rt::set_error_handler(m_saved); }

 private:
  rt::Value m_saved;
};

// TYPE(text): the type letter of the text's value; "UE" when it does not
// compile, "UI" when it calls an undefined function, "U" on other failures.
rt::Value TYPE(rt::Args& a) {
  if (!a[1].is_text()) {
    return rt::argument_error("TYPE", a);
  }
  try {
    const rt::Value process_handler = rt::error_handler();
    HandlerRestore probe(rt::Value(
        rt::native_block([&process_handler](const rt::ValueList& args) { return probe_failed(args, process_handler); },
                         "{|e| TYPE probe}")));
    rt::Value v = evaluate(a[1].text());
    return std::string(1, v.type_letter());
  } catch (const ProbeFailed& f) {
    if (f.gencode == rt::kErrSyntax) return std::string("UE");
    if (f.gencode == rt::kErrNoFunction) return std::string("UI");
    return std::string("U");
  }
}

}  // namespace

void register_library() {
  rtl::register_procedures();
  rt::register_procedures({
      {"EVAL", rt::adapt<EVAL>},
      {"TYPE", rt::adapt<TYPE>},
  });
}

}  // namespace expr
