// Vessels and reactions: their records, opening one of each and walking a
// vessel's atom names and a reaction's four item lists, one per item type.
#include "framework/data/vessels.h"

#include <array>

#include "framework/core/slots.h"
#include "framework/core/state.h"
#include "framework/data/data_reports.h"
#include "framework/data/open_list.h"
#include "framework/data/records.h"
#include "framework/data/slots.h"
#include "framework/data/subshell_lookup.h"
#include "framework/data/subshells.h"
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
  // Nothing to open: the open vessel stays as it was.
  if (table_size(global::kVessels) == 0) return;
  // The last vessel of the current server whose name begins with the
  // argument, both trimmed and upper-cased.
  rt::Value id = last_own_match(global::kVessels, vessel::kId, vessel::kName, name);
  // Its atoms in table order; id 0 (none found) lists no atom, also not
  // the atoms added before the server had any vessel.
  rt::ValueList names;
  if (id.number() != 0) {
    if (rt::ArrayRef atoms = table_of(global::kVesselAtoms))
      for (const rt::Value& a : *atoms)
        if (owned_by_current(a) && same_number(slot(a, vessel_atom::kVesselId), id))
          names.push_back(slot(a, vessel_atom::kAtomName));
  }
  // The cursor goes to the first atom when there is one.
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
  QV_SELECT(rt::Value(selection_kind::kAtom), rt::Value(rt::trim(name.text())));
}

// Reactions: their records and items, opening one of them and walking its
// four item lists, one per item type.
namespace {

// The item lists by type 1 (vessel) to 4 (subshell).
constexpr std::array<OpenList, 4> kItems{{{mem::kOpenItemsType1, mem::kItemsCursorType1},
                                          {mem::kOpenItemsType2, mem::kItemsCursorType2},
                                          {mem::kOpenItemsType3, mem::kItemsCursorType3},
                                          {mem::kOpenItemsType4, mem::kItemsCursorType4}}};
constexpr OpenList kVesselItems = kItems[reaction_item::kVessel - 1];
constexpr OpenList kAtomItems = kItems[reaction_item::kAtom - 1];
constexpr OpenList kShellItems = kItems[reaction_item::kShell - 1];
constexpr OpenList kSubshellItems = kItems[reaction_item::kSubshell - 1];

}  // namespace

void QV_NEWREACTION(const rt::Value& name) {
  report_reaction(name, define_named(global::kReactions, srv::kLastReactionId, name));
}

void QV_AR(const rt::Value& name) {
  // Nothing to open: the open reaction stays as it was.
  if (table_size(global::kReactions) == 0) return;
  // Found as a vessel is: own server, trimmed, upper-cased, last match.
  rt::Value id = last_own_match(global::kReactions, reaction::kId, reaction::kName, name);
  // Each item of the reaction, in table order, to the list of its type.
  std::array<rt::ValueList, 4> names;
  if (id.number() != 0) {
    if (rt::ArrayRef items = table_of(global::kReactionItems))
      for (const rt::Value& item : *items) {
        if (!owned_by_current(item) || !same_number(slot(item, reaction_item::kReactionId), id)) continue;
        rt::Value type = slot(item, reaction_item::kType);
        for (int t = reaction_item::kVessel; t <= reaction_item::kSubshell; ++t)
          if (same_number(type, rt::Value(t))) names[t - 1].push_back(slot(item, reaction_item::kName));
      }
  }
  // Each list with entries puts its cursor on the first.
  for (size_t t = 0; t < kItems.size(); ++t) open_fill(kItems[t], std::move(names[t]));
}

void QV_UNAR() {
  for (OpenList l : kItems) open_close(l);
}

rt::Value QV_GRVC() { return rt::Value(open_count(kVesselItems)); }
rt::Value QV_GRVN() { return open_name(kVesselItems); }
void QV_RGTFV() { open_first(kVesselItems); }
void QV_RGTLV() { open_last(kVesselItems); }
void QV_RGTNV() { open_next(kVesselItems); }
void QV_RGTPV() { open_previous(kVesselItems); }

rt::Value QV_GRAC() { return rt::Value(open_count(kAtomItems)); }
rt::Value QV_GRAN() { return open_name(kAtomItems); }
void QV_RGTFA() { open_first(kAtomItems); }
void QV_RGTLA() { open_last(kAtomItems); }
void QV_RGTNA() { open_next(kAtomItems); }
void QV_RGTPA() { open_previous(kAtomItems); }

rt::Value QV_GRSC() { return rt::Value(open_count(kShellItems)); }
rt::Value QV_GRSN() { return open_name(kShellItems); }
void QV_RGTFS() { open_first(kShellItems); }
void QV_RGTLS() { open_last(kShellItems); }
void QV_RGTNS() { open_next(kShellItems); }
void QV_RGTPS() { open_previous(kShellItems); }

rt::Value QV_GRSSC() { return rt::Value(open_count(kSubshellItems)); }
rt::Value QV_GRSSN() { return open_name(kSubshellItems); }
void QV_RGTFSS() { open_first(kSubshellItems); }
void QV_RGTLSS() { open_last(kSubshellItems); }
void QV_RGTNSS() { open_next(kSubshellItems); }
void QV_RGTPSS() { open_previous(kSubshellItems); }

}  // namespace fw
