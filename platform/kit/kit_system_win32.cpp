// Windows build: real message boxes, hot keys and fonts.
#include <windows.h>

#include "platform/kit/kit_system.h"
#include "platform/runtime/text.h"

namespace kit {

void show_box_natively(BoxKind kind, const std::string& text, const std::string& title) {
  std::u16string wtext = rt::cp1256_to_utf16(text);
  std::u16string wtitle = rt::cp1256_to_utf16(title);
  UINT style = MB_OK | MB_TOPMOST;
  style |= kind == BoxKind::Stop ? MB_ICONSTOP : MB_SYSTEMMODAL;
  MessageBoxW(GetActiveWindow(), reinterpret_cast<LPCWSTR>(wtext.c_str()),
              reinterpret_cast<LPCWSTR>(wtitle.c_str()), style);
}

void release_native(const ControlSlot& slot) {
  if (slot.type == "HOTKEY")
    UnregisterHotKey(reinterpret_cast<HWND>(slot.parent), slot.id);
  else if (slot.type == "FONT")
    DeleteObject(reinterpret_cast<HFONT>(slot.handle));
}

}  // namespace kit
