// The entry procedure and its two companions. They stand before the main
// window's code in the module (lines -35 to -3, before the base line) and
// belong to no design step.
#include "framework/core/mode_flags.h"
#include "framework/core/slots.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/steps/step_texts.h"
#include "platform/kit/kit.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace letters {

namespace global = fw::global;

namespace {

// One statement of the module: a mode flag set.
void set_mode_flag(int line, std::string_view flag, int value) {
  set_module_line(line);
  rt::var_set(flag, rt::Value(value));
}

}  // namespace

// MAIN(SP1, ..., SP8): creates the one server with its circuit, branch and
// resistance, registers the two code texts and runs the main window through
// the resistance's address. The main window's activation never returns.
void MAIN(rt::Args& args) {
  using rt::Value;
  // The logical names the search window and the filter use
  set_module_line(-34);
  rt::public_define("TRUE");
  rt::public_define("FALSE");
  set_module_line(-33);
  rt::var_set("TRUE", Value(true));
  set_module_line(-32);
  rt::var_set("FALSE", Value(false));
  // The application's server
  set_module_line(-31);
  rt::call("QV_NEWSERVER", {Value("Server1"), Value("Slave"), Value("000")});
  // SP1 ... SP8 belong to this call; a ninth argument is dropped
  for (int n = 1; n <= 8; ++n) {
    set_module_line(-31 + n);
    rt::private_define("SP" + std::to_string(n), args[static_cast<size_t>(n)]);
  }
  // The mode flags; only QV_FLAG3 in code mode matters, for the circuit below
  set_mode_flag(-22, global::kFlag3, fw::mode::kNoCode);
  set_mode_flag(-21, global::kFlag, fw::mode::kData);
  set_mode_flag(-20, global::kFlag2, fw::mode::kDefinitions);
  set_mode_flag(-19, global::kFlag, fw::mode::kStoreOff);
  set_mode_flag(-18, global::kFlag2, fw::mode::kNeither);
  set_mode_flag(-17, global::kFlag3, fw::mode::kCode);
  // Circuit, branch and resistance "Main"
  set_module_line(-16);
  rt::call("QV_NEWCIRCUIT", {Value("Main")});
  set_module_line(-15);
  rt::call("QV_NEWBRANCH", {Value("Main")});
  set_module_line(-14);
  rt::call("QV_NRESIS", {Value("Main")});
  // The mode flag QV_FLAG3 in veto and channel mode from here on
  set_mode_flag(-13, global::kFlag3, fw::mode::kVetoAndChannel);
  // The message pump as the idle entry
  set_module_line(-12);
  rt::call("QV_NEWR", {Value("WIN32EVENTS()"), Value("WIN32EVENTS")});
  set_module_line(-11);
  rt::call("QV_ADDRES", {Value("WIN32EVENTS")});
  // The main window's procedure, run through its address
  set_module_line(-10);
  rt::call("QV_NEWR", {Value("R3367408220_1()"), Value(kMainResistance)});
  set_module_line(-9);
  rt::call("QV_CALLR", {Value(kMainResistance)});
  set_module_line(-8);
}

// STARTSERVER(): the firing loop of the current server. Nothing calls it.
void STARTSERVER() {
  set_module_line(-6);
  rt::call("QV_FIREON");
}

// WIN32EVENTS(): one pass of the message pump; never waits.
void WIN32EVENTS() {
  set_module_line(-3);
  kit::dispatch_pending();
}

}  // namespace letters
