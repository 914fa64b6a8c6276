// Building the bridge in the current server: its records in a fixed order,
// then its MAIN, which defines the class VSL3 and starts its object.
#include <initializer_list>
#include <string>
#include <tuple>

#include "framework/bridge/bridge.h"
#include "framework/bridge/bridge_calls.h"
#include "framework/core/mode_flags.h"
#include "framework/core/slots.h"
#include "framework/objects/objects.h"
#include "platform/runtime/variables.h"

namespace fw {

namespace {

void set_modes(int flag, int flag2, int flag3) {
  rt::var_set(global::kFlag, rt::Value(flag));
  rt::var_set(global::kFlag2, rt::Value(flag2));
  rt::var_set(global::kFlag3, rt::Value(flag3));
}

// Each method is a resistance whose code text calls its body.
struct MethodCode {
  const char* code;
  const char* address;
};
constexpr MethodCode kMethodCodes[] = {
    {"kefSLC1()", "Circuits\\SYS_C1\\B1\\CONNECT"},        {"kefSLC2()", "Circuits\\SYS_C1\\B1\\SENDDATA"},
    {"kefSLC3()", "Circuits\\SYS_C1\\B1\\DATAARRIVAL"},    {"kefSLC4()", "Circuits\\SYS_C1\\B1\\CLOSE"},
    {"kefSLC5()", "Circuits\\SYS_C1\\B1\\STARTUP"},        {"kefSLC7()", "Circuits\\SYS_C1\\B1\\SENDVETO"},
    {"kefSLC8()", "Circuits\\SYS_C1\\B1\\NEW_CONNECTION"}, {"kefSLC9()", "Circuits\\SYS_C1\\B2\\MAIN"},
    {"kefSLC10()", "Circuits\\SYS_C1\\B1\\LISTEN"},
};

}  // namespace

void QV_L3STARTUP() { QV_IPCLI(); }

void QV_IPCLI() {
  // Store: DATA/K with subshells S, P (holding MYCON), D, F; DATA/L/S with
  // the object's five attributes.
  set_modes(mode::kData, mode::kDefinitions, mode::kNoCode);
  call("QV_NEWATOM", {"DATA"});
  call("QV_NEWSHELL", {"K"});
  call("QV_NEWSUBSHELL", {"S"});
  call("QV_NEWSUBSHELL", {"P"});
  call("QV_NEWVAR", {"MYCON", 1});
  call("QV_NEWSUBSHELL", {"D"});
  call("QV_NEWSUBSHELL", {"F"});
  call("QV_NEWSHELL", {"L"});
  call("QV_NEWSUBSHELL", {"S"});
  for (const char* attribute : {"Socket_Address", "Socket_Port", "DATASTR", "Feedback", "MultiSend"})
    call("QV_NEWVAR", {attribute, 1});

  // Code: the server starts at STARTUP; SYS_C1/B1 holds the methods,
  // SYS_C1/B2 the MAIN that starts the object.
  set_modes(mode::kStoreOff, mode::kNeither, mode::kCode);
  call("QV_SMSR", {"CIRCUITS\\SYS_C1\\B1\\STARTUP"});
  call("QV_NEWCIRCUIT", {"SYS_C1"});
  call("QV_NEWBRANCH", {"B1"});
  for (const char* method :
       {"CONNECT", "SENDDATA", "DATAARRIVAL", "CLOSE", "STARTUP", "SENDVETO", "NEW_CONNECTION", "LISTEN"})
    call("QV_NRESIS", {method});
  call("QV_NEWBRANCH", {"B2"});
  call("QV_NRESIS", {"MAIN"});

  // Messages: the veto DATA_ARRIVAL and the two channels.
  set_modes(mode::kStoreOff, mode::kNeither, mode::kVetoAndChannel);
  call("QV_NEWVETO", {"DATA_ARRIVAL"});
  call("QV_VTYPE", {"GENERAL"});
  call("QV_NEWCIRCUIT", {"SYS_C1"});
  call("QV_NEWBRANCH", {"B1"});
  call("QV_NRESIS", {"DATAARRIVAL"});
  for (auto [channel, type, subshell] : {std::tuple{"MY_INPUT_CHANNEL", "Input", "S"},
                                         std::tuple{"MY_OUTPUT_CHANNEL", "Output", "D"}}) {
    call("QV_NEWCHANNEL", {channel});
    call("QV_CHTYPE", {type});
    call("QV_NEWATOM", {"DATA"});
    call("QV_NEWSHELL", {"K"});
    call("QV_NEWSUBSHELL", {subshell});
  }

  // The connection MYCON, bound to DATA/K/P/MYCON, to the server TCPIP.
  set_modes(mode::kStoreOff, mode::kNeither, mode::kConnection);
  call("QV_NEWCONNECTION", {"MYCON"});
  call("QV_CONTYPE", {1});
  call("QV_CONSET", {"MY_INPUT_CHANNEL", 1});
  call("QV_CONSET", {"MY_OUTPUT_CHANNEL", 2});
  call("QV_NEWATOM", {"DATA"});
  call("QV_NEWSHELL", {"K"});
  call("QV_NEWSUBSHELL", {"P"});
  call("QV_CONSET", {"MYCON", 8});
  call("QV_CONSERVER", {"TCPIP"});

  for (const MethodCode& m : kMethodCodes) call("QV_NEWR", {m.code, m.address});

  call("QV_CALLR", {"Circuits\\SYS_C1\\B2\\MAIN"});
}

void KEFSLC9() {
  QV_NCLASS(rt::Value("VSL3"), rt::Value(), rt::Value("DATA:L:S"), rt::Value("SYS_C1\\B1"));
  QV_OOP2(rt::Value("VSL3.STARTUP()"));
  QV_OOP1(rt::Value("VSL3.FEEDBACK"), rt::Value(false));
  QV_OOP1(rt::Value("VSL3.MULTISEND"), rt::Value(false));
}

}  // namespace fw
