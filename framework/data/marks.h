#pragma once
// Marks, copy and move: operations on all the variable electrons of one
// subshell at once. Each returns the empty value and reports nothing.
#include "platform/runtime/value.h"

namespace fw {

rt::Value QV_ADDMARK(const rt::Value& prefix, const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell);
// Source: the selected atom, shell and subshell (QV_SYSMEM slots 1 to 3).
rt::Value QV_COPYTA(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell);
rt::Value QV_MOVETA(const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell);
// Source and destination as six names.
rt::Value QV_ACOPYTA(const rt::Value& source_atom, const rt::Value& source_shell, const rt::Value& source_subshell,
                     const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell);
rt::Value QV_AMOVETA(const rt::Value& source_atom, const rt::Value& source_shell, const rt::Value& source_subshell,
                     const rt::Value& atom, const rt::Value& shell, const rt::Value& subshell);

}  // namespace fw
