// Atoms of a vessel, as QV_NEWATOM adds them in vessel mode.
#include "framework/data/data_reports.h"
#include "framework/data/records.h"
#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

// The vessel is the server's most recently defined one (vessel id 0, never
// listed, before its first).
void add_atom_to_vessel(const rt::Value& name) {
  rt::Value vessel_id = server_slot(srv::kLastVesselId);
  table_append(global::kVesselAtoms, rt::Value::array({current_server_index(), vessel_id, name}));
  report_vessel_atom(name, vessel_id);
}

}  // namespace fw
