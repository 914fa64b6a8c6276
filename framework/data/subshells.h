#pragma once
// One subshell at a time: the selection of an atom, a shell and a subshell
// by name (QV_SYSMEM slots 1-3), loading it into named globals and the
// element domain (slot 4, a list of QV_VARS positions), the element cursor
// (slot 5), element lists (the name of the open one in slot 6), and the stack
// and queue on the domain. The domain, the cursor and the selection are one
// for the whole process, shared by every server; records are looked up among
// the current server's (QV_AS, read afresh at every use).
//
// The domain holds table positions, not electron ids: a position names an
// electron only while no electron in front of it is deleted. QV_DAE keeps the
// current domain in step with its own deletion; nothing else re-bases a list
// of positions.
#include "platform/runtime/value.h"

namespace fw {

// --- selection of an atom, a shell or a subshell by kind; the name as passed
namespace selection_kind {
enum Kind : int { kAtom = 1, kShell = 2, kSubshell = 3 };
}  // namespace selection_kind
void QV_SELECT(const rt::Value& kind, const rt::Value& name);
rt::Value QV_GAAN();
rt::Value QV_GASN();
rt::Value QV_GASSN();

// --- load and store
void QV_LOADSUBSHELL();
void QV_UPLOADSUBSHELL();
// A new electron of the selected subshell, named and typed, value "NULL";
// it joins the domain and becomes the current element.
void QV_CNELE(const rt::Value& name, const rt::Value& type);

// --- element cursor
rt::Value QV_EID();
rt::Value QV_ENUM();
rt::Value QV_ENAME();
rt::Value QV_EVALUE();
void QV_SEVALUE(const rt::Value& value);
rt::Value QV_AEC();
void QV_GTFE();
void QV_GTLE();
void QV_GTNE();
void QV_GTPE();

// --- deleting elements, the domain
void QV_DAE();
void QV_DAAE();
void QV_SETDOMAIN(const rt::Value& list);
void QV_CLOSEDOMAIN(const rt::Value& ignored);

// --- element lists
void QV_OEL(const rt::Value& name);
void QV_CEL(const rt::Value& ignored);
void QV_AETL();
void QV_DEFL();

// --- stack and queue
void QV_PUSH(const rt::Value& value);
rt::Value QV_POP();
rt::Value QV_FRONT();

}  // namespace fw
