// Windows build: real message boxes, hot keys and fonts.
#include <windows.h>

#include "platform/kit/kit_system.h"
#include "platform/runtime/text.h"

namespace kit {

namespace {
// Wine keeps a box asked for with MB_TOPMOST in the normal z-order (it puts
// only system-modal boxes on top), so the box is put on top as it activates.
LRESULT CALLBACK box_on_top(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE) {
    HWND wnd = reinterpret_cast<HWND>(wparam);
    wchar_t cls[16] = {};
    if (GetClassNameW(wnd, cls, 16) && lstrcmpW(cls, L"#32770") == 0)
      SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}
}  // namespace

void show_box_natively(BoxKind kind, const std::string& text, const std::string& title) {
  std::u16string wtext = rt::cp1256_to_utf16(text);
  std::u16string wtitle = rt::cp1256_to_utf16(title);
  UINT style = MB_OK | MB_TOPMOST;
  style |= kind == BoxKind::Stop ? MB_ICONSTOP : MB_SYSTEMMODAL;
  HHOOK on_top = SetWindowsHookExW(WH_CBT, box_on_top, nullptr, GetCurrentThreadId());
  MessageBoxW(GetActiveWindow(), reinterpret_cast<LPCWSTR>(wtext.c_str()),
              reinterpret_cast<LPCWSTR>(wtitle.c_str()), style);
  if (on_top) UnhookWindowsHookEx(on_top);
}

void release_native(const ControlSlot& slot) {
  if (slot.type == "HOTKEY")
    UnregisterHotKey(reinterpret_cast<HWND>(slot.parent), slot.id);
  else if (slot.type == "FONT")
    DeleteObject(reinterpret_cast<HFONT>(slot.handle));
}

}  // namespace kit
