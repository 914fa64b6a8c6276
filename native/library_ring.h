#pragma once
// The ring of libraries that the bridge loads itself: 256 slots used in turn,
// so a program that calls into ever new libraries keeps at most 256 of them.
#include <array>
#include <cstdint>

namespace native {

using LibraryHandle = void*;

struct LibraryRing {
  int32_t index = 0;        // the slot used by the last load, 0 to 255
  bool registered = false;  // RingFreeAll stands on the at-exit list
  std::array<LibraryHandle, 256> slots{};  // 0: never used, or the load failed
};

// Process-wide, zero at start, never reset.
LibraryRing& library_ring();

// Loads the library into the next slot, releasing what the slot held first.
// The handle, 0 when loading failed (the index has advanced all the same).
LibraryHandle RingLoadLibrary(const char* library);

// Releases every library the ring holds, slot 255 down to slot 0.
void RingFreeAll();

}  // namespace native
