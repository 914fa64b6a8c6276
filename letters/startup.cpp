// The entry procedure and its two companions. They stand before the main
// window's code in the module (lines 18 to 50) and belong to no design step.
#include "letters/procedures.h"
#include "platform/kit/kit.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace letters {

namespace {

constexpr const char* kResistance = "Circuits\\Main\\Main\\Main";

// MAIN(SP1, ..., SP8): creates the one server with its circuit, branch and
// resistance, registers the two code texts and runs the main window through
// the resistance's address. The main window's activation never returns.
rt::Value MAIN(rt::Args& args) {
  using rt::Value;
  // 1. the logical names the search window and the filter use
  rt::set_line(19);
  rt::public_define("TRUE");
  rt::public_define("FALSE");
  rt::set_line(20);
  rt::var_set("TRUE", Value(true));
  rt::set_line(21);
  rt::var_set("FALSE", Value(false));
  // 2. the application's server
  rt::set_line(22);
  rt::call("QV_NEWSERVER", {Value("Server1"), Value("Slave"), Value("000")});
  // 3. SP1 ... SP8 belong to this call; a ninth argument is dropped
  for (int n = 1; n <= 8; ++n) {
    rt::set_line(22 + n);
    rt::private_define("SP" + std::to_string(n), args[static_cast<size_t>(n)]);
  }
  // 4.-5. the mode flags; only QV_FLAG3 = 2 matters, for step 6
  rt::set_line(31);
  rt::var_set("QV_FLAG3", Value(1));
  rt::set_line(32);
  rt::var_set("QV_FLAG", Value(1));
  rt::set_line(33);
  rt::var_set("QV_FLAG2", Value(1));
  rt::set_line(34);
  rt::var_set("QV_FLAG", Value(4));
  rt::set_line(35);
  rt::var_set("QV_FLAG2", Value(3));
  rt::set_line(36);
  rt::var_set("QV_FLAG3", Value(2));
  // 6. circuit, branch and resistance "Main"
  rt::set_line(37);
  rt::call("QV_NEWCIRCUIT", {Value("Main")});
  rt::set_line(38);
  rt::call("QV_NEWBRANCH", {Value("Main")});
  rt::set_line(39);
  rt::call("QV_NRESIS", {Value("Main")});
  // 7.
  rt::set_line(40);
  rt::var_set("QV_FLAG3", Value(3));
  // 8.-9. the message pump as the idle entry
  rt::set_line(41);
  rt::call("QV_NEWR", {Value("WIN32EVENTS()"), Value("WIN32EVENTS")});
  rt::set_line(42);
  rt::call("QV_ADDRES", {Value("WIN32EVENTS")});
  // 10.-11. the main window's procedure, run through its address
  rt::set_line(43);
  rt::call("QV_NEWR", {Value("R3367408220_1()"), Value(kResistance)});
  rt::set_line(44);
  rt::call("QV_CALLR", {Value(kResistance)});
  rt::set_line(45);
  return Value();
}

// STARTSERVER(): the firing loop of the current server. Nothing calls it.
rt::Value STARTSERVER(rt::Args&) {
  rt::set_line(47);
  rt::call("QV_FIREON");
  return rt::Value();
}

// WIN32EVENTS(): one pass of the message pump; never waits.
rt::Value WIN32EVENTS(rt::Args&) {
  rt::set_line(50);
  kit::dispatch_pending();
  return rt::Value();
}

}  // namespace

void register_startup() {
  rt::register_procedures({
      {"MAIN", MAIN},
      {"STARTSERVER", STARTSERVER},
      {"WIN32EVENTS", WIN32EVENTS},
  });
}

}  // namespace letters
