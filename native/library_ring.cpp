#include "native/library_ring.h"

#include <windows.h>

#include "platform/runtime/process.h"

namespace native {

LibraryRing& library_ring() {
  static LibraryRing ring;
  return ring;
}

LibraryHandle RingLoadLibrary(const char* library) {
  LibraryRing& ring = library_ring();
  // Release the ring at the orderly exit; a full at-exit list leaves it
  //    unregistered, so the next load tries again.
  if (!ring.registered) ring.registered = rt::add_at_exit(&RingFreeAll);
  // The first load takes slot 1, the 256th slot 0.
  ring.index = (ring.index + 1) % 256;
  LibraryHandle& slot = ring.slots[ring.index];
  // The slot's previous library goes first, even when this load fails.
  if (slot) FreeLibrary(static_cast<HMODULE>(slot));
  slot = nullptr;
  // The library loaded into the slot; 0 when loading fails.
  slot = LoadLibraryA(library);
  return slot;
}

void RingFreeAll() {
  LibraryRing& ring = library_ring();
  for (int i = 255; i >= 0; --i) {
    if (ring.slots[i]) FreeLibrary(static_cast<HMODULE>(ring.slots[i]));
    ring.slots[i] = nullptr;
  }
}

}  // namespace native
