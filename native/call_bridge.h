#pragma once
// The native call bridge: any exported function of any Windows library,
// called by its name with up to eight 32-bit arguments, from procedures and
// code texts (CALLDLL32, DYNACALL and STRPTR are callable by name).
#include <string>

#include "platform/runtime/procedures.h"
#include "platform/runtime/value.h"

namespace native {

// CALLDLL32(function, library, a1, ..., a8): texts go as the address of their
// own characters; the export's result as a signed number, -2000 when there is
// no such export, 0 (and nothing called) for more than ten parameters.
rt::Value CALLDLL32(rt::Args& args);

// DYNACALL(function, library, count, x1, ..., x8): the export's result.
rt::Value DYNACALL(rt::Args& args);

// STRPTR(text): the address of the text's zero-terminated characters, valid
// while the text exists; 0 for every other kind of value.
int32_t STRPTR(const rt::Value& v);

// The inverse of STRPTR: a copy of the zero-terminated bytes at the address,
// "" for address 0. No procedure reaches it by name.
std::string PTRTEXT(const rt::Value& address);

}  // namespace native
