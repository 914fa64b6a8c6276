#pragma once
// The data store's console reports, word for word. They write only while
// QV_VISIBLE is true; then a name must be a text and an id or a type a
// number, and anything else fails with the run-time's argument error (the
// report shows the handler's answer in its place).
#include "platform/runtime/value.h"

namespace fw {

void report_atom(const rt::Value& name, const rt::Value& id);
void report_vessel_atom(const rt::Value& name, const rt::Value& vessel_id);
void report_shell(const rt::Value& atom_id, const rt::Value& shell_id, const rt::Value& name);
void report_subshell(const rt::Value& atom_id, const rt::Value& shell_id, const rt::Value& subshell_id,
                     const rt::Value& name);
// The heading names the type; a type other than 1, 2 or 3 writes none.
void report_electron(const rt::Value& atom_id, const rt::Value& shell_id, const rt::Value& subshell_id,
                     const rt::Value& electron_id, const rt::Value& type, const rt::Value& name);
void report_vessel(const rt::Value& name, const rt::Value& vessel_id);
void report_reaction(const rt::Value& name, const rt::Value& reaction_id);
void report_reaction_item(const rt::Value& type, const rt::Value& name, const rt::Value& reaction_id);

}  // namespace fw
