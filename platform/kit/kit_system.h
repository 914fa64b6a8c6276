#pragma once
// The window kit's process-wide services that the error handler relies on:
// its global state (the error log's settings), its global initialisation,
// its control table and its message boxes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace kit {

// The kit's global state; slot numbers from 1.
enum GlobalSlot : int {
  kSlotErrorLogPath = 1,  // text: the error log's path ("" until set)
  kSlotErrorLogging = 2,  // logical: the logging switch (on)
  kGlobalSlots = 2,
};
rt::Value& global_slot(int slot);

// Run by the error handler's installation: sets the log settings (calls
// _SETERRORLOGFILE with an empty path, by name).
void global_init();

// One slot of the control table: every control, font, hot key ... the kit
// has made, in slot order.
struct ControlSlot {
  std::string type;  // "HOTKEY", "FONT", "BUTTON", ...
  std::uintptr_t handle = 0;
  std::uintptr_t parent = 0;  // the parent window's handle
  int id = 0;
};
std::vector<ControlSlot>& control_table();
// Releases every "HOTKEY" slot's system hot key and deletes every "FONT"
// slot's font, in slot order.
void release_hotkeys_and_fonts();

// Message boxes, owned by the active window; both wait until closed. What
// the tables hold or have written is put on the disk first (table::commit),
// also when a test's handler shows the box.
enum class BoxKind {
  Stop,  // stop icon, OK, topmost, not system-modal
  Info,  // OK, system-modal, topmost
};
void message_box(BoxKind kind, std::string_view text, std::string_view title);

// Tests replace how boxes are shown (recorded instead of waiting for a
// person). An empty handler restores the real boxes.
using BoxHandler = std::function<void(BoxKind, const std::string& text, const std::string& title)>;
void set_box_handler(BoxHandler handler);

}  // namespace kit
