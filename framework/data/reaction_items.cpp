// Items of a reaction: made by QV_NEWRITEM directly, and by the data
// constructors in reaction mode (QV_FLAG2 2).
#include "framework/data/data_reports.h"
#include "framework/data/records.h"
#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

// No flag is consulted; the item belongs to the server's most recently
// defined reaction (id 0 before its first).
void QV_NEWRITEM(const rt::Value& name, const rt::Value& type) {
  rt::Value reaction_id = server_slot(srv::kLastReactionId);
  table_append(global::kReactionItems, rt::Value::array({current_server_index(), reaction_id, type, name}));
  report_reaction_item(type, name, reaction_id);
}

}  // namespace fw
