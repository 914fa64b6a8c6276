#pragma once
// The socket bridge's record: a declared socket address (see core/slots.h
// for the rule).

namespace fw {

// SocketAddressEntry: one entry of QV_SAP (no server index).
namespace sap {
inline constexpr int kServer = 1;
inline constexpr int kAddress = 2;
inline constexpr int kPort = 3;
inline constexpr int kSlots = 3;
}  // namespace sap

}  // namespace fw
