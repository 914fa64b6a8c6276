#pragma once
// The socket bridge: an object of class VSL3 made of the framework's own
// pieces (store variables, a circuit whose resistances are its methods, a
// veto, two channels and a connection) that turns connect, send and close
// into level-2 messages for the server "TCPIP", which does the socket work.
// It calls the layers below it by name, as any framework program does.
#include "platform/runtime/value.h"

namespace fw {

// Level-3 entry points.
void QV_L3STARTUP();
void QV_IPCLI();
void QV_DSAP(const rt::Value& server, const rt::Value& address, const rt::Value& port);
rt::Value QV_SSAP(const rt::Value& server);
void QV_STARTBIND();
void QV_ENDBIND();
void QV_L3CON();
void QV_L3DIS();
void QV_L3SD(const rt::Value& value);
void QV_L3SV(const rt::Value& value);

// The bodies of the bridge's methods (there is no 6).
void KEFSLC1();
void KEFSLC2();
void KEFSLC3();
void KEFSLC4();
void KEFSLC5();
void KEFSLC7();
void KEFSLC8();
void KEFSLC9();
void KEFSLC10();

// Registers the bridge's procedures by name.
void install_bridge();

}  // namespace fw
