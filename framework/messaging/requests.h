#pragma once
// Inside the requests: the two ways a request travels and what both share.
#include <array>
#include <optional>
#include <string_view>

#include "platform/runtime/value.h"

namespace fw {
namespace msg {

enum class Request { Connect, Veto, Data, Disconnect };

// How each request is written down: its row's OP_CODE in the message table,
// the number in ServerRecord slot 25 while the receiver's vetoes run
// (QV_RTCON, QV_RTSD, QV_RTSV test it; a disconnect runs none) and the
// operation that sends it.
struct RequestCodes {
  Request request;
  char row_code;
  int request_type;
  std::string_view operation;
};
inline constexpr std::array<RequestCodes, 4> kRequestCodes{{
    {Request::Connect, '1', 1, "QV_CCONNECT"},
    {Request::Veto, '2', 3, "QV_CSV"},
    {Request::Data, '3', 2, "QV_CSD"},
    {Request::Disconnect, '4', 0, "QV_CDISCONNECT"},
}};

static_assert(
    [] {
      for (size_t i = 0; i < kRequestCodes.size(); ++i)
        if (static_cast<size_t>(kRequestCodes[i].request) != i) return false;
      return true;
    }(),
    "kRequestCodes stands in the order of Request");

constexpr const RequestCodes& codes_of(Request request) { return kRequestCodes[static_cast<size_t>(request)]; }
// The request a row code names; none for any other text.
std::optional<Request> request_of_row(const rt::Value& op_code);

// ServerRecord slot 25: the request being received, and whether it is that one.
void set_request_type(Request request);
bool request_type_is(Request request);

bool at_level_2();
// QV_SYSMEM slot 24 (the empty value when it holds no list).
rt::Value target_names();

// Level 1: the targets are servers of this process.
void connect_in_process();
void veto_in_process(const rt::Value& value);
void data_in_process(const rt::Value& value);

// Level 2: true when the socket bridge took the request.
bool send_through_bridge(Request request, const rt::Value& value);
// One row per target in the shared message table.
void send_through_table(Request request, const rt::Value& value);

// The current server's input channel receives the value as a data-block
// electron; nothing when it has no channel of that name.
void deliver_data(const rt::Value& value);

}  // namespace msg
}  // namespace fw
