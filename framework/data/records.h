#pragma once
// The data store's records as the shared data constructors make them: the
// part of QV_NEWATOM, QV_NEWSHELL, QV_NEWSUBSHELL, QV_NEWVAR and QV_NEWVESSEL
// that the mode flags QV_FLAG and QV_FLAG2 select. A record's parents come
// from the current server's running counters (ServerRecord slots 4-9), so
// the order of the calls alone decides where a record belongs. Names and
// values are stored as passed; nothing is validated.
#include <string_view>

#include "platform/runtime/value.h"

namespace fw {

// A new record {server, id, name} of the current server in the table, its
// id the server's counter in that slot raised by one; returns the id.
rt::Value define_named(std::string_view table, int counter_slot, const rt::Value& name);

// Data mode (QV_FLAG 1): a new atom {server, id, name} of the current server.
void define_atom(const rt::Value& name);
// A new shell {server, atom id, id, name}: of the server's last atom.
void define_shell(const rt::Value& name);
// A new subshell {server, atom id, shell id, id, name}: of the last shell.
void define_subshell(const rt::Value& name);
// A new electron {server, atom id, shell id, subshell id, id, type, name,
// value}: of the server's last subshell.
void define_electron(const rt::Value& name, const rt::Value& type, const rt::Value& value);

// Vessel mode (QV_FLAG 2, QV_FLAG2 1): the atom name joins the server's last
// vessel {server, vessel id, name}; no counter changes.
void add_atom_to_vessel(const rt::Value& name);
// Vessel mode of QV_NEWVESSEL (QV_FLAG below 4, QV_FLAG2 1): a new vessel.
void define_vessel(const rt::Value& name);

// Reaction mode (QV_FLAG2 2): an item {server, reaction id, type, name} of
// the server's last reaction, and the item report. The type is stored as
// passed (1 vessel, 2 atom, 3 shell, 4 subshell).
void QV_NEWRITEM(const rt::Value& name, const rt::Value& type);

}  // namespace fw
