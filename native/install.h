#pragma once
// Makes the native access callable by name: CALLDLL32, DYNACALL and STRPTR
// of the call bridge, and GETWINDOWLONG for the window kit. Windows build
// only; call once at start-up, before any code text runs.

namespace native {

void install();

}  // namespace native
