#pragma once
// Inside the requests: the two ways a request travels and what both share.
#include "platform/runtime/value.h"

namespace fw::msg {

enum class Request { Connect, Veto, Data, Disconnect };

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

}  // namespace fw::msg
