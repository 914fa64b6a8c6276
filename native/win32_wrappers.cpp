/*
 * Turns run-time parameters into arguments of Win32 calls and the results back into run-time
 * values. Numbers and handles pass through to_native, and since reading past the last parameter
 * gives the empty value, a missing one arrives as 0. Rectangles travel as arrays of four numbers,
 * while paint and window-class records travel as texts holding their raw bytes. BEGINPAINT and
 * ENDPAINT form a pair: the record that the first stores in its second parameter has to be handed
 * to the second.
 */
#include "native/win32_wrappers.h"

#include <cstring>
#include <string>

#include "native/native_value.h"

namespace native {

namespace {

template <typename Handle>
Handle handle_of(const rt::Value& v) {
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(to_native(v)));
}

// A handle with its top bit set becomes a negative number; handle_of restores the same 32 bits
// from it.
template <typename Handle>
rt::Value handle_value(Handle h) {
  return from_native(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)));
}

int arg(const Params& p, size_t n) { return to_native_int(p[n]); }

rt::Value logical(BOOL b) { return rt::Value(b != 0); }

rt::Value set_system_cursor(WORD id) {
  return handle_value(SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(id))));
}

}  // namespace

// Handles the messages already waiting and returns when none is left, without waiting for more.
// Window procedures run inside this call, so state may have changed when it returns.
rt::Value DISPATCHPENDING(Params&) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return rt::Value();
}

// Each part is cut to 16 bits first: low 2 and high 1 give 65538, low 0 and high 65535 give
// -65536.
rt::Value MAKELONG(Params& p) {
  uint32_t low = to_native(p[1]) & 0xFFFFu, high = to_native(p[2]) & 0xFFFFu;
  return from_native(high << 16 | low);
}

// One shared bit is enough: 6 and 3 give true, 4 and 3 give false.
rt::Value TESTBITS(Params& p) { return rt::Value((to_native(p[1]) & to_native(p[2])) != 0); }

rt::Value ORBITS(Params& p) {
  uint32_t bits = 0;
  for (size_t i = 1; i <= p.count(); ++i) bits |= to_native(p[i]);
  return from_native(bits);
}

rt::Value CREATEPEN(Params& p) { return handle_value(CreatePen(arg(p, 1), arg(p, 2), to_native(p[3]))); }

rt::Value MOVETO(Params& p) {
  POINT previous;
  MoveToEx(handle_of<HDC>(p[1]), arg(p, 2), arg(p, 3), &previous);
  return rt::Value();
}

rt::Value LINETO(Params& p) {
  LineTo(handle_of<HDC>(p[1]), arg(p, 2), arg(p, 3));
  return rt::Value();
}

rt::Value DRAWICON(Params& p) {
  return logical(DrawIcon(handle_of<HDC>(p[1]), arg(p, 2), arg(p, 3), handle_of<HICON>(p[4])));
}

rt::Value SETCURSORSIZEWE(Params&) { return set_system_cursor(32644); }
rt::Value SETCURSORSIZEALL(Params&) { return set_system_cursor(32646); }

rt::Value RELEASECAPTURE(Params&) { return logical(ReleaseCapture()); }

rt::Value INVERTRECT(Params& p) {
  const rt::Value& corners = p[2];
  // Left, top, right and bottom are needed; with anything else nothing is drawn.
  if (!corners.is_array() || corners.items().size() != 4) return rt::Value();
  const rt::ValueList& c = corners.items();
  RECT r{to_native_int(c[0]), to_native_int(c[1]), to_native_int(c[2]), to_native_int(c[3])};
  InvertRect(handle_of<HDC>(p[1]), &r);
  return rt::Value();
}

// These sizes hold for 4-byte handles and pointers; a 64-bit build stops here instead of
// exchanging records of another layout.
static_assert(sizeof(PAINTSTRUCT) == 64, "the paint record travels as 64 bytes");
static_assert(sizeof(WNDCLASSA) == 40, "the window-class record travels as 40 bytes");

rt::Value BEGINPAINT(Params& p) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(handle_of<HWND>(p[1]), &ps);
  // The length is given explicitly because the record contains zero bytes, which would otherwise
  // end the text early.
  p.assign(2, rt::Value(std::string(reinterpret_cast<const char*>(&ps), sizeof ps)));
  return handle_value(dc);
}

rt::Value ENDPAINT(Params& p) {
  // Only a whole paint record (as BEGINPAINT stores it) goes to the platform.
  const rt::Value& record = p[2];
  if (!record.is_text() || record.text().size() < sizeof(PAINTSTRUCT)) return rt::Value(false);
  PAINTSTRUCT ps;
  // Copied into a real structure, as a text's bytes need not be aligned for one; bytes beyond the
  // record are ignored.
  std::memcpy(&ps, record.text().data(), sizeof ps);
  return logical(EndPaint(handle_of<HWND>(p[1]), &ps));
}

rt::Value GETSCROLLRANGE(Params& p) {
  int minimum = 0, maximum = 0;
  BOOL ok = GetScrollRange(handle_of<HWND>(p[1]), arg(p, 2), &minimum, &maximum);
  // Tested before either assignment, so both variables are set or neither is.
  if (!ok || !p.by_reference(3) || !p.by_reference(4)) return rt::Value(false);
  p.assign(3, rt::Value(minimum));
  p.assign(4, rt::Value(maximum));
  return rt::Value(true);
}

rt::Value GETCLASSINFO(Params& p) {
  const char* name = native_text(p[2]);
  if (!name) return rt::Value();
  // missing or empty instance: the system's classes
  HINSTANCE instance = handle_of<HINSTANCE>(p[1]);
  WNDCLASSA wc{};
  if (!GetClassInfoA(instance, name, &wc)) return rt::Value();
  // Pointers inside the record are copied as addresses, without the texts they point to.
  return rt::Value(std::string(reinterpret_cast<const char*>(&wc), sizeof wc));
}

rt::Value GETCLIENTRECT(Params& p) {
  // Zeroed first, so a failed call answers four zeros.
  RECT r{};
  GetClientRect(handle_of<HWND>(p[1]), &r);
  return rt::Value::array({rt::Value(r.left), rt::Value(r.top), rt::Value(r.right), rt::Value(r.bottom)});
}

rt::Value ISICONIC(Params& p) { return logical(IsIconic(handle_of<HWND>(p[1]))); }

rt::Value SETCAPTURE(Params& p) { return handle_value(SetCapture(handle_of<HWND>(p[1]))); }

rt::Value GETWINDOWLONG(Params& p) {
  return from_native(static_cast<uint32_t>(GetWindowLongA(handle_of<HWND>(p[1]), arg(p, 2))));
}

rt::Value SETWINDOWLONG(Params& p) {
  // The previous value is the answer; 0 can mean a failure or a previous value of 0.
  LONG previous = SetWindowLongA(handle_of<HWND>(p[1]), arg(p, 2), static_cast<LONG>(to_native(p[3])));
  return from_native(static_cast<uint32_t>(previous));
}

rt::Value GETTEXTCOLOR(Params& p) { return from_native(GetTextColor(handle_of<HDC>(p[1]))); }
rt::Value GETBKCOLOR(Params& p) { return from_native(GetBkColor(handle_of<HDC>(p[1]))); }

rt::Value LOADBITMAPIMAGE(Params& p) {
  const char* name = native_text(p[1]);
  if (!name) return rt::Value(0);
  // the file first, then a bitmap resource of the program's own
  HANDLE bitmap = LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS);
  // The 0, 0 size keeps the bitmap's own dimensions. The handle goes to the caller, who has to
  // delete the bitmap; it is 0 when both attempts fail.
  if (!bitmap) bitmap = LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  return handle_value(bitmap);
}

rt::Value GETSCREENMETRIC(Params& p) {
  switch (arg(p, 1)) {
    case 0: return rt::Value(GetSystemMetrics(SM_CXSCREEN));
    case 1: return rt::Value(GetSystemMetrics(SM_CYSCREEN));
    default: return rt::Value(0);
  }
}

rt::Value MOVEFILE(Params& p) {
  const char* from = native_text(p[1]);
  const char* to = native_text(p[2]);
  if (!from || !to) return rt::Value(false);
  return logical(MoveFileA(from, to));
}

rt::Value GETACP(Params&) { return rt::Value(static_cast<unsigned>(GetACP())); }

}  // namespace native
