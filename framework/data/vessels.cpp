// Vessels: their records, opening one of them and walking its atom names.
#include "framework/data/vessels.h"

#include "framework/data/open_list.h"
#include "framework/data/subshell_lookup.h"
#include "framework/data/subshells.h"
#include "framework/slots.h"
#include "framework/state.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace fw {

namespace {
constexpr OpenList kVesselAtoms{mem::kOpenVesselAtoms, mem::kVesselAtomCursor};
}  // namespace

rt::Value last_own_match(std::string_view table, int id_slot, int name_slot, const rt::Value& wanted) {
  rt::Value id(0);
  rt::ArrayRef records = table_of(table);
  if (!records) return id;
  for (const rt::Value& r : *records)
    if (owned_by_current(r) && name_matches(slot(r, name_slot), wanted, {Equality::Ordinary, Trim::Both}))
      id = slot(r, id_slot);
  return id;
}

void QV_OVESSEL(const rt::Value& name) {
  // 1. Nothing to open: the open vessel stays as it was.
  if (table_size(global::kVessels) == 0) return;
  // 2.-3. The last vessel of the current server whose name begins with the
  //       argument, both trimmed and upper-cased.
  rt::Value id = last_own_match(global::kVessels, vessel::kId, vessel::kName, name);
  // 4. Its atoms in table order; id 0 (none found) lists no atom, also not
  //    the atoms added before the server had any vessel.
  rt::ValueList names;
  if (id.number() != 0) {
    if (rt::ArrayRef atoms = table_of(global::kVesselAtoms))
      for (const rt::Value& a : *atoms)
        if (owned_by_current(a) && same_number(slot(a, vessel_atom::kVesselId), id))
          names.push_back(slot(a, vessel_atom::kAtomName));
  }
  // 5. The cursor goes to the first atom when there is one.
  open_fill(kVesselAtoms, std::move(names));
}

void QV_CVESSEL() { open_close(kVesselAtoms); }

void QV_GTFAA() { open_first(kVesselAtoms); }
void QV_GTLAA() { open_last(kVesselAtoms); }
void QV_GTNAA() { open_next(kVesselAtoms); }
void QV_GTPAA() { open_previous(kVesselAtoms); }
rt::Value QV_ANAME() { return open_name(kVesselAtoms); }
rt::Value QV_AACOUNT() { return rt::Value(open_count(kVesselAtoms)); }

// The atom under the cursor, trimmed, becomes the selected atom.
void QV_SAA() {
  rt::Value name = QV_ANAME();
  if (!open_on_entry(kVesselAtoms)) return;  // the read failed with the bound error
  if (!name.is_text()) {
    rt::argument_error("ALLTRIM", rt::Args{name});
    return;
  }
  QV_SELECT(rt::Value(1), rt::Value(rt::trim(name.text())));
}

}  // namespace fw
