#pragma once
// The rows of the shared tables, field by field. Every read and write of a
// row goes through these names.
//
// The message table QV2.DBF, one row per request and target:
//
//   field    connect            veto, data            disconnect
//   OP_CODE  "1"                "2", "3"              "4"         (the request's row code)
//   QV_R1    sender's name      sender's name         sender's name
//   QV_R2    sender's type      target name           target name
//   QV_R3    sender's eigen     the value             (blank)
//   QV_R4    target name        sender's slot 30      sender's slot 30
//   QV_R5    "FALSE", then the  "FALSE"               (blank)
//            target's answer
//
// Slot 30 (the sender's current connect row) is written as a 10-character
// text, right-aligned. The server table QV1.DBF holds one row per server
// created at message level 2: its name, type and eigenvalue.
#include <string_view>

namespace fw {
namespace msg {

namespace message_row {
inline constexpr std::string_view kRequest = "OP_CODE";
inline constexpr std::string_view kSender = "QV_R1";
inline constexpr std::string_view kSenderType = "QV_R2";        // connect
inline constexpr std::string_view kTarget = "QV_R2";            // veto, data, disconnect
inline constexpr std::string_view kSenderEigenvalue = "QV_R3";  // connect
inline constexpr std::string_view kValue = "QV_R3";             // veto, data
inline constexpr std::string_view kConnectTarget = "QV_R4";     // connect
inline constexpr std::string_view kConnection = "QV_R4";        // veto, data, disconnect
inline constexpr std::string_view kAnswer = "QV_R5";
// What kAnswer holds.
inline constexpr std::string_view kAccepted = "TRUE";
inline constexpr std::string_view kNotAccepted = "FALSE";
}  // namespace message_row

namespace server_row {
inline constexpr std::string_view kName = "QV_F1";
inline constexpr std::string_view kTypeName = "QV_F2";
inline constexpr std::string_view kEigenvalue = "QV_F3";
}  // namespace server_row

}  // namespace msg
}  // namespace fw
