// The vessel mode of QV_NEWVESSEL: a new vessel of the current server.
#include "framework/data/data_reports.h"
#include "framework/data/records.h"
#include "framework/slots.h"
#include "framework/state.h"

namespace fw {

// Its id is the server's vessel counter raised by one; the atoms that
// follow in vessel mode belong to it.
void define_vessel(const rt::Value& name) {
  rt::Value id(server_slot(srv::kLastVesselId).number() + 1);
  set_server_slot(srv::kLastVesselId, id);
  table_append(global::kVessels, rt::Value::array({current_server_index(), id, name}));
  report_vessel(name, id);
}

}  // namespace fw
