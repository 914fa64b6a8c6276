// The vessel mode of QV_NEWVESSEL: a new vessel of the current server.
#include "framework/data/records.h"

namespace fw {

// The vessel record, its counter and its report are made with the vessels
// and reactions; until then a vessel definition makes nothing.
void define_vessel(const rt::Value&) {}

}  // namespace fw
