#pragma once
// The socket bridge's record: a declared socket address (see core/slots.h
// for the rule).

namespace fw {

// SocketAddressEntry: one entry of QV_SAP (no server index).
namespace sap {
enum Slot : int { kServer = 1, kAddress = 2, kPort = 3 };
}  // namespace sap

}  // namespace fw
