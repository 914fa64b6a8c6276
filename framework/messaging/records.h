#pragma once
// Lookups in the veto, channel and connection tables.
#include <string_view>

#include "platform/runtime/value.h"

namespace fw {
namespace msg {

// The current server's most recent record of a table: the last entry whose
// server is QV_AS; the empty value when it has none.
rt::Value current_record_of(std::string_view table);

// The last veto of the current server whose name begins with the wanted one
// (case-folded); the empty value when none does.
rt::Value last_veto_named(const rt::Value& wanted);

// The veto's address "Circuits\circuit\branch\resistance", run through
// QV_CALLR under the current server. A veto whose names are not all set
// runs nothing.
void run_veto(const rt::Value& veto);

}  // namespace msg
}  // namespace fw
