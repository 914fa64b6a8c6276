#include "platform/kit/kit_system.h"

#include <array>

#include "platform/runtime/procedures.h"
#include "platform/table/table.h"

namespace kit {

namespace {
std::array<rt::Value, kGlobalSlots>& globals() {
  static std::array<rt::Value, kGlobalSlots> slots = {rt::Value(std::string()), rt::Value(true)};
  return slots;
}
BoxHandler& box_handler() {
  static BoxHandler handler;
  return handler;
}
}  // namespace

// The platform's own way of showing a box and of releasing resources
// (kit_system_win32.cpp, kit_system_host.cpp).
void show_box_natively(BoxKind kind, const std::string& text, const std::string& title);
void release_native(const ControlSlot& slot);

// Slot 2 is index 1; slot 0 or 3 makes at() throw std::out_of_range.
rt::Value& global_slot(int slot) { return globals().at(static_cast<size_t>(slot - 1)); }

void global_init() { rt::call("_SETERRORLOGFILE", {rt::Value(std::string())}); }

std::vector<ControlSlot>& control_table() {
  static std::vector<ControlSlot> table;
  return table;
}

void release_hotkeys_and_fonts() {
  for (const ControlSlot& slot : control_table())
    if (slot.type == "HOTKEY" || slot.type == "FONT") release_native(slot);
}

void message_box(BoxKind kind, std::string_view text, std::string_view title) {
  // A box may tell the user that something is saved: what the handler
  // showing it has written is on the disk first.
  table::commit();
  std::string t(text), c(title);
  if (box_handler()) {
    box_handler()(kind, t, c);
    return;
  }
  show_box_natively(kind, t, c);
}

void set_box_handler(BoxHandler handler) { box_handler() = std::move(handler); }

}  // namespace kit
