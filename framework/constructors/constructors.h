#pragma once
// The shared constructors. Each one decides by the mode flags QV_FLAG,
// QV_FLAG2 and QV_FLAG3 what one call defines (data, vessel contents,
// reaction items, code, veto and channel names, connection names), and
// hands the call to the layer that owns that mode: the circuit runtime's
// code model, the data store, messaging. Every mode of one constructor
// stands in one table (modes.cpp), in the order the flags are tested.
#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"

namespace fw {

// Registers the constructors as procedures (once; later calls do nothing).
void install_constructors();

// --- data store: atoms, shells, subshells, electrons, vessels
void QV_NEWATOM(const rt::Value& name);
void QV_NEWSHELL(const rt::Value& name);
void QV_NEWSUBSHELL(const rt::Value& name);
// QV_NEWVAR(name, type[, value]): how many arguments were passed matters.
void QV_NEWVAR(rt::Args& args);
void QV_NEWVESSEL(const rt::Value& name);

// --- code model: circuits, branches, resistances
void QV_NEWCIRCUIT(const rt::Value& name);
void QV_NEWBRANCH(const rt::Value& name);
void QV_MRESIS(const rt::Value& address);
void QV_NRESIS(const rt::Value& name);

}  // namespace fw
