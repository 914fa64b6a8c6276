// Host build: no windows. A box is written to standard error and closes at
// once; there are no hot keys or fonts to release.
#include <cstdio>

#include "platform/kit/kit_system.h"

namespace kit {

void show_box_natively(BoxKind, const std::string& text, const std::string& title) {
  std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
}

void release_native(const ControlSlot&) {}

}  // namespace kit
