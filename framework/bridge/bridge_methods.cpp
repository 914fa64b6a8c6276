// The bodies of the bridge's methods. CONNECT, SENDDATA and SENDVETO act only
// inside a method call through the object layer: run by the firing loop or by
// their address they do nothing.
#include "framework/bridge/bridge.h"
#include "framework/bridge/bridge_calls.h"
#include "framework/objects/objects.h"
#include "platform/console/console.h"
#include "platform/rtl/files.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {

bool inside_method() { return QV_CASMETHOD().is_true(); }

rt::Value stored(const char* attribute) { return QV_OOP2(rt::Value(std::string("VSL3.") + attribute)); }

// Select MYCON and connect to its target TCPIP, sending the address and port
// the object holds now.
void connect_with_address() {
  call("QV_SCC", {"DATA", "K", "P", "MYCON"});
  call("QV_CCONNECT");
  call("QV_CSD", {stored("SOCKET_ADDRESS")});
  call("QV_CSD", {stored("SOCKET_PORT")});
}

void send_stored(const char* veto) {
  call("QV_CSD", {stored("DATASTR")});
  call("QV_CSV", {veto});
}

}  // namespace

// CONNECT
void KEFSLC1() {
  if (!inside_method()) return;
  connect_with_address();
  call("QV_CSV", {"CONNECT"});
}

// SENDDATA
void KEFSLC2() {
  if (inside_method()) send_stored("SENDDATA");
}

// DATAARRIVAL: the veto's resistance; received data is read by the program.
void KEFSLC3() {}

// CLOSE
void KEFSLC4() {
  call("QV_CSV", {"CLOSE"});
  call("QV_CDISCONNECT");
}

// STARTUP: level 2 and the shared tables' folder from "VETOPATH.TXT"; a
// trailing line break stays part of the folder.
void KEFSLC5() {
  std::string folder = rt::trim(rtl::read_file("VETOPATH.TXT"));
  call("QV_SVSL", {"2"});
  call("QV_SVSP", {rt::Value(folder)});
}

// SENDVETO
void KEFSLC7() {
  if (inside_method()) send_stored("SENDVETO");
}

// NEW_CONNECTION: accepts a connect request being served.
void KEFSLC8() {
  if (!call("QV_RTCON").is_true()) return;
  con::console().write_line("THERE ARE CONNECTION");
  call("QV_ACCCON");
}

// LISTEN
void KEFSLC10() {
  connect_with_address();
  call("QV_CSV", {"BIND"});
  call("QV_CSV", {stored("MULTISEND").is_true() ? "MULTISENDON" : "MULTISENDOFF"});
  call("QV_CSV", {stored("FEEDBACK").is_true() ? "FEEDBACKON" : "FEEDBACKOFF"});
}

}  // namespace fw
