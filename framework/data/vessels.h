#pragma once
// Vessels and reactions: named lists of names over the data store. A vessel
// lists atom names; a reaction lists vessel, atom, shell and subshell items.
// One vessel and one reaction are open at a time for the whole process
// (QV_SYSMEM slots 45 to 54), each a snapshot of names walked by a cursor.
#include <string_view>

#include "platform/runtime/value.h"

namespace fw {

// A new reaction of the current server. Vessels are made by the shared
// constructor QV_NEWVESSEL, vessel atoms by QV_NEWATOM, items by QV_NEWRITEM
// (framework/data/records.h).
void QV_NEWREACTION(const rt::Value& name);

// --- the open vessel
void QV_OVESSEL(const rt::Value& name);
void QV_CVESSEL();
void QV_GTFAA();
void QV_GTLAA();
void QV_GTNAA();
void QV_GTPAA();
rt::Value QV_ANAME();
rt::Value QV_AACOUNT();
void QV_SAA();

// --- the open reaction
void QV_AR(const rt::Value& name);
void QV_UNAR();
// vessel items
rt::Value QV_GRVC();
rt::Value QV_GRVN();
void QV_RGTFV();
void QV_RGTLV();
void QV_RGTNV();
void QV_RGTPV();
// atom items
rt::Value QV_GRAC();
rt::Value QV_GRAN();
void QV_RGTFA();
void QV_RGTLA();
void QV_RGTNA();
void QV_RGTPA();
// shell items
rt::Value QV_GRSC();
rt::Value QV_GRSN();
void QV_RGTFS();
void QV_RGTLS();
void QV_RGTNS();
void QV_RGTPS();
// subshell items
rt::Value QV_GRSSC();
rt::Value QV_GRSSN();
void QV_RGTFSS();
void QV_RGTLSS();
void QV_RGTNSS();
void QV_RGTPSS();

// The id slot of the LAST record of the current server whose name slot
// begins with the argument, both trimmed and upper-cased; 0 when none does
// (vessels and reactions are opened so).
rt::Value last_own_match(std::string_view table, int id_slot, int name_slot, const rt::Value& wanted);

}  // namespace fw
