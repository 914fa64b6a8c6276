// Win32 backend: the status bar (text, keyboard-state and clock items, with
// the window's two timers) and the tool bar (push buttons with a picture, a
// caption right of it and a tooltip).

#include "platform/kit/kit_native.h"
#include "platform/kit/kit_win32.h"
#include "platform/rtl/clock.h"

namespace kit {

namespace {

// Zero means "not a key item" (text and clock items). The callers test it to skip lamps, clicks
// and the key timer.
int virtual_key(StatusKind k) {
  switch (k) {
    case StatusKind::NumLock: return VK_NUMLOCK;
    case StatusKind::CapsLock: return VK_CAPITAL;
    case StatusKind::Insert: return VK_INSERT;
    default: return 0;
  }
}

// Used for items that are not plain text. The clock's empty caption here is replaced by the time
// before it is shown.
const wchar_t* key_caption(StatusKind k) {
  switch (k) {
    case StatusKind::NumLock: return L"NumLock";
    case StatusKind::CapsLock: return L"CapsLock";
    case StatusKind::Insert: return L"Insert";
    default: return L"";
  }
}

// A small round lamp: green when the key's state is on, grey when off.
HICON make_lamp(COLORREF fill) {
  constexpr int kSize = 16;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  GdiOwner<HBITMAP> color(CreateCompatibleBitmap(screen, kSize, kSize));
  GdiOwner<HBITMAP> mask(CreateBitmap(kSize, kSize, 1, 1, nullptr));
  ReleaseDC(nullptr, screen);
  RECT all{0, 0, kSize, kSize};
  // The mask comes first: white leaves the screen as it is, black marks where the icon is opaque.
  // The black disc drawn here must have the same bounds as the coloured one below, or the lamp
  // would get a wrong edge.
  HGDIOBJ old = SelectObject(dc, mask.get());
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  Ellipse(dc, 3, 3, kSize - 3, kSize - 3);
  SelectObject(dc, color.get());
  // Outside the disc the colour bitmap must be black: where the mask is white, an icon's colour is
  // XORed with the screen, and black changes nothing.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  GdiOwner<HBRUSH> brush(CreateSolidBrush(fill));
  SelectObject(dc, brush.get());
  Ellipse(dc, 3, 3, kSize - 3, kSize - 3);
  // Takes the colour bitmap out of the device context, since a bitmap should not be selected
  // anywhere while an icon is made from it.
  SelectObject(dc, old);
  DeleteDC(dc);
  ICONINFO info{TRUE, 0, 0, mask.get(), color.get()};
  // The icon gets copies of both bitmaps, so the owners here may free theirs. The caller owns the
  // icon and must destroy it.
  return CreateIconIndirect(&info);
}

std::wstring clock_text() {
  const rtl::LocalTime t = rtl::local_now();
  wchar_t buf[16];
  swprintf(buf, 16, L"%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

// Without force, only lamps whose state differs from the one in key_states are sent again, so the
// frequent timer causes no needless repainting.
void show_key_states(Window& w, bool force) {
  NativeWindow& n = *w.native;
  for (size_t i = 0; i < w.status_items.size(); ++i) {
    int vk = virtual_key(w.status_items[i].kind);
    if (!vk) continue;
    // The low bit is the toggle state (lamp on or off), not whether the key is held down.
    int on = GetKeyState(vk) & 1;
    if (!force && n.key_states[i] == on) continue;
    n.key_states[i] = on;
    SendMessageW(n.status_bar, SB_SETICON, i, reinterpret_cast<LPARAM>(on ? n.key_on.get() : n.key_off.get()));
  }
}

void show_clock(Window& w) {
  std::wstring now = clock_text();
  for (size_t i = 0; i < w.status_items.size(); ++i)
    if (w.status_items[i].kind == StatusKind::Clock)
      SendMessageW(w.native->status_bar, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(now.c_str()));
}

// Sends a press and a release together, so the key is not left held down.
void toggle_key(int vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = static_cast<WORD>(vk);
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
}

// A tool button's picture: a bitmap resource of that name, else the file.
HBITMAP load_tool_picture(const std::string& name) {
  if (name.empty()) return nullptr;
  std::wstring w = wide(name);
  // The colour mapping turns standard light grey in a palette bitmap into the system's button face
  // colour, the colour create_tool_bar masks out as transparent.
  if (HANDLE b = LoadImageW(instance(), w.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)) return static_cast<HBITMAP>(b);
  return static_cast<HBITMAP>(LoadImageW(nullptr, w.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
}

}  // namespace

// Fits both bars to the window's client width. The first text item of width 0 takes what the
// others leave: with a client width of 800 and widths 100, 0 and 80, fixed is 180, the middle item
// gets 620 and the edges are 100, 720 and -1.
void layout_bars(Window& w) {
  NativeWindow& n = *w.native;
  if (n.tool_bar) SendMessageW(n.tool_bar, TB_AUTOSIZE, 0, 0);
  if (!n.status_bar) return;
  // The status bar works out its own place at the parent's bottom on WM_SIZE, so the zero sizes do
  // not matter.
  SendMessageW(n.status_bar, WM_SIZE, 0, 0);
  RECT r;
  GetClientRect(n.hwnd, &r);
  int fixed = 0;
  bool rest_given = false;
  for (size_t i = 0; i < w.status_items.size(); ++i) {
    const StatusItem& it = w.status_items[i];
    if (it.width == 0 && it.kind == StatusKind::Text && !rest_given)
      rest_given = true;
    else
      fixed += it.width;
  }
  std::vector<int> edges;
  int x = 0;
  rest_given = false;
  for (const StatusItem& it : w.status_items) {
    int width = it.width;
    if (it.width == 0 && it.kind == StatusKind::Text && !rest_given) {
      rest_given = true;
      // In a window narrower than the fixed items the remainder would be negative and the edges
      // would run backwards, hence the floor of 0.
      width = std::max(0, static_cast<int>(r.right - r.left) - fixed);
    }
    x += width;
    edges.push_back(x);
  }
  // An edge of -1 stretches the last part to the bar's right end, whatever its own width.
  if (!edges.empty()) edges.back() = -1;
  SendMessageW(n.status_bar, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void on_bar_timer(Window& w, UINT_PTR timer) {
  if (!w.native->status_bar) return;
  if (timer == kKeysTimer) show_key_states(w, false);
  if (timer == kClockTimer) show_clock(w);
}

// Returns true when the notification is answered, with the answer in result; on false, result is
// left untouched.
bool on_bar_notify(Window& w, NMHDR& header, LRESULT& result) {
  NativeWindow& n = *w.native;
  if (header.hwndFrom == n.status_bar && header.code == NM_CLICK) {
    auto& mouse = reinterpret_cast<NMMOUSE&>(header);
    if (mouse.dwItemSpec < w.status_items.size())
      if (int vk = virtual_key(w.status_items[mouse.dwItemSpec].kind)) {
        toggle_key(vk);
        show_key_states(w, true);
      }
    result = TRUE;
    return true;
  }
  if (header.code == TTN_GETDISPINFOW) {
    auto& tip = reinterpret_cast<NMTTDISPINFOW&>(header);
    // Undoes the numbering of create_tool_bar: the tool's id is the button's command,
    // kToolCommandBase plus its index. Ids outside the range are not ours and fall through.
    int i = static_cast<int>(header.idFrom) - kToolCommandBase;
    if (i >= 0 && i < static_cast<int>(n.tool_tips.size())) {
      // The tooltip gets a pointer into tool_tips, not a copy, so those strings must stay
      // unchanged while the tool bar lives.
      tip.lpszText = n.tool_tips[static_cast<size_t>(i)].data();
      tip.hinst = nullptr;
      result = 0;
      return true;
    }
  }
  return false;
}

namespace native {

// Can run again for the same window: the old bar is destroyed first, while the lamps are kept and
// reused.
void create_status_bar(Window& w) {
  NativeWindow& n = *w.native;
  if (n.status_bar) DestroyWindow(n.status_bar);
  DWORD style = WS_CHILD | WS_VISIBLE | (w.def.sizable ? SBARS_SIZEGRIP : 0);
  n.status_bar = CreateWindowExW(0, STATUSCLASSNAMEW, L"", style, 0, 0, 0, 0, n.hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)), instance(), nullptr);
  if (!n.status_bar) fatal_error("The status bar of window " + w.def.name + " cannot be created");
  set_kit_name(n.status_bar, L"KitName", w.status_name);
  if (!n.key_on) n.key_on.reset(make_lamp(RGB(0, 200, 0)));
  if (!n.key_off) n.key_off.reset(make_lamp(RGB(160, 160, 160)));
  // One entry per item, needed before show_key_states indexes it; -1 matches neither on (1) nor
  // off (0).
  n.key_states.assign(w.status_items.size(), -1);
  // The parts must exist before texts and icons are set by part index below.
  layout_bars(w);
  bool keys = false, clock = false;
  for (size_t i = 0; i < w.status_items.size(); ++i) {
    const StatusItem& it = w.status_items[i];
    std::wstring text = it.kind == StatusKind::Text ? wide(it.text) : key_caption(it.kind);
    if (it.kind == StatusKind::Clock) {
      text = clock_text();
      clock = true;
    }
    if (virtual_key(it.kind)) keys = true;
    SendMessageW(n.status_bar, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
  }
  show_key_states(w, true);
  if (keys) SetTimer(n.hwnd, kKeysTimer, 250, nullptr);
  if (clock) SetTimer(n.hwnd, kClockTimer, 1000, nullptr);
}

void create_tool_bar(Window& w) {
  NativeWindow& n = *w.native;
  const ToolBarDef& d = *w.tool_bar;
  if (n.tool_bar) DestroyWindow(n.tool_bar);
  DWORD style = WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | (d.flat ? TBSTYLE_FLAT : 0);
  n.tool_bar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", style, 0, 0, 0, 0, n.hwnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolBarId)), instance(), nullptr);
  if (!n.tool_bar) fatal_error("The tool bar of window " + w.def.name + " cannot be created");
  set_kit_name(n.tool_bar, L"KitName", d.name);
  // A tool bar made with CreateWindowExW must learn the structure's size before any button is
  // added.
  SendMessageW(n.tool_bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  if (!d.font.name.empty()) SendMessageW(n.tool_bar, WM_SETFONT, reinterpret_cast<WPARAM>(kit_font(d.font)), FALSE);

  // Pictures: all of the first picture's size.
  std::vector<GdiOwner<HBITMAP>> pictures;
  SIZE size{0, 0};
  for (const ToolButton& b : d.buttons) {
    // A missing picture is kept as a null entry, so that pictures and buttons share their indexes.
    pictures.emplace_back(load_tool_picture(b.picture));
    if (pictures.back() && size.cx == 0) {
      BITMAP bm{};
      GetObjectW(pictures.back().get(), sizeof bm, &bm);
      size = {bm.bmWidth, bm.bmHeight};
    }
  }
  std::vector<int> image(d.buttons.size(), I_IMAGENONE);
  n.tool_images.reset();
  if (size.cx > 0) {
    n.tool_images.reset(ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, static_cast<int>(d.buttons.size()), 0));
    for (size_t i = 0; i < pictures.size(); ++i) {
      if (!pictures[i]) continue;
      // Scales a picture to the first one's size, as an image list holds a single size.
      HBITMAP fitted = static_cast<HBITMAP>(CopyImage(pictures[i].get(), IMAGE_BITMAP, size.cx, size.cy, 0));
      // The list's index can differ from the button's: if only buttons 0 and 2 have pictures, they
      // get images 0 and 1. The list keeps its own copy, so the fitted bitmap is deleted.
      image[i] = ImageList_AddMasked(n.tool_images.get(), fitted, GetSysColor(COLOR_BTNFACE));
      DeleteObject(fitted);
    }
  }
  SendMessageW(n.tool_bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(n.tool_images.get()));

  n.tool_tips.clear();
  n.tool_captions.clear();
  // Both vectors are filled before any pointer into them is taken, because growing a vector moves
  // its strings.
  for (const ToolButton& b : d.buttons) {
    n.tool_tips.push_back(wide(b.tooltip));
    n.tool_captions.push_back(wide(b.caption));
  }
  std::vector<TBBUTTON> buttons(d.buttons.size());
  for (size_t i = 0; i < d.buttons.size(); ++i) {
    buttons[i].iBitmap = image[i];
    buttons[i].idCommand = kToolCommandBase + static_cast<int>(i);
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = BTNS_BUTTON;
    buttons[i].iString = reinterpret_cast<INT_PTR>(n.tool_captions[i].c_str());
  }
  // The buttons' width is the least they take; a larger font makes them
  // taller than the size given rather than cutting the captions.
  SendMessageW(n.tool_bar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(d.button_width, 2 * d.button_width));
  SendMessageW(n.tool_bar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(n.tool_bar, TB_AUTOSIZE, 0, 0);
  // The type is neither "HOTKEY" nor "FONT", so release_native leaves this slot alone.
  control_table().push_back({"TOOLBAR", reinterpret_cast<std::uintptr_t>(n.tool_bar),
                             reinterpret_cast<std::uintptr_t>(n.hwnd), kToolBarId});
}

}  // namespace native
}  // namespace kit
