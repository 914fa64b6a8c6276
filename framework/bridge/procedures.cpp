// The bridge's procedures under their names; the method bodies are called by
// the code texts the bridge registers ("kefSLC1()" ...).
#include "framework/bridge/bridge.h"
#include "platform/runtime/procedures.h"

namespace fw {

void install_bridge() {
  rt::register_procedures({
      {"QV_L3STARTUP", rt::adapt<QV_L3STARTUP>},
      {"QV_IPCLI", rt::adapt<QV_IPCLI>},
      {"QV_DSAP", rt::adapt<QV_DSAP>},
      {"QV_SSAP", rt::adapt<QV_SSAP>},
      {"QV_STARTBIND", rt::adapt<QV_STARTBIND>},
      {"QV_ENDBIND", rt::adapt<QV_ENDBIND>},
      {"QV_L3CON", rt::adapt<QV_L3CON>},
      {"QV_L3DIS", rt::adapt<QV_L3DIS>},
      {"QV_L3SD", rt::adapt<QV_L3SD>},
      {"QV_L3SV", rt::adapt<QV_L3SV>},
      {"KEFSLC1", rt::adapt<KEFSLC1>},
      {"KEFSLC2", rt::adapt<KEFSLC2>},
      {"KEFSLC3", rt::adapt<KEFSLC3>},
      {"KEFSLC4", rt::adapt<KEFSLC4>},
      {"KEFSLC5", rt::adapt<KEFSLC5>},
      {"KEFSLC7", rt::adapt<KEFSLC7>},
      {"KEFSLC8", rt::adapt<KEFSLC8>},
      {"KEFSLC9", rt::adapt<KEFSLC9>},
      {"KEFSLC10", rt::adapt<KEFSLC10>},
  });
}

}  // namespace fw
