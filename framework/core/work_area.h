#pragma once
// The program's work area around the service step: saved before it runs and
// selected again inside calls by address and after it.
#include <string>

namespace fw {

struct WorkArea {
  std::string alias;  // "" when no table is open in the current area
  long record = 0;
};

WorkArea current_work_area();
// Selects the area open under the alias and goes to the record.
void select_work_area(const WorkArea& area);

// First step of QV_GRFUNC and QV_CALLR: while the service step runs with a
// saved alias, select the saved work area and record again. The slots stay
// as they are, and the area is not switched back afterwards.
void restore_saved_work_area();

}  // namespace fw
