#include "framework/core/work_area.h"

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "platform/table/table.h"

namespace fw {

WorkArea current_work_area() {
  WorkArea area;
  area.alias = table::alias();
  if (!area.alias.empty()) area.record = table::record_number();
  return area;
}

void select_work_area(const WorkArea& area) {
  // An area closed meanwhile is not replaced by another: the record number
  // belongs to the saved table only.
  if (table::select_alias(area.alias)) table::go_to(area.record);
}

void restore_saved_work_area() {
  if (!sysmem(mem::kInsideServiceStep).is_true()) return;
  rt::Value alias = sysmem(mem::kSavedAlias);
  if (!alias.is_text() || alias.text().empty()) return;
  select_work_area({alias.text(), static_cast<long>(sysmem(mem::kSavedRecord).number())});
}

}  // namespace fw
