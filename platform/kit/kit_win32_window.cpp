// Win32 backend: top-level windows, their event loops, menus and the
// program's end. One window class; its window procedure finds the kit's
// window through GWLP_USERDATA (stored at WM_NCCREATE) and hands each message
// to a small handler.
#include <ole2.h>

#include <exception>

#include "platform/kit/kit_native.h"
#include "platform/kit/kit_win32.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"

namespace kit {

// Declared ahead of its definition because ensure_init puts its address into the window class.
LRESULT CALLBACK window_proc(HWND h, UINT m, WPARAM wp, LPARAM lp);

namespace {

constexpr wchar_t kWindowClass[] = L"KitWindow";

// Holds the first exception caught inside a window procedure until a message loop throws it again;
// null means that none is waiting.
std::exception_ptr& pending_exception() {
  static std::exception_ptr e;
  return e;
}

bool& initialised() {
  static bool done = false;
  return done;
}

// Runs its body once: create_window calls it too, so a window can be made without init having been
// called. The flag is set last, after the class is known to be registered.
void ensure_init() {
  if (initialised()) return;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                           ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  OleInitialize(nullptr);  // pictures are read through OLE
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Without this style the windows of the class would get no double-click messages.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = window_proc;
  wc.hInstance = instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    fatal_error("The kit's window class cannot be registered");
  initialised() = true;
}

// WS_CLIPCHILDREN keeps the background fill from painting over the controls. WS_VISIBLE is left
// out, so a new window stays hidden until show.
DWORD frame_style(const WindowDef& d) {
  DWORD s = WS_CLIPCHILDREN;
  if (d.caption) s |= WS_CAPTION;
  else s |= WS_POPUP | WS_BORDER;
  if (d.system_menu) s |= WS_SYSMENU;
  if (d.minimize_box) s |= WS_MINIMIZEBOX;
  if (d.maximize_box) s |= WS_MAXIMIZEBOX;
  if (d.sizable) s |= WS_THICKFRAME;
  return s;
}

HWND hwnd_of(const WindowRef& w) { return w && w->native ? w->native->hwnd : nullptr; }

// Menu items are tried first, then the tool bar by position: id kToolCommandBase + 2 gives n = 2,
// the third button. An id that fits neither does nothing. The action is copied before it runs, so
// the text stays valid whatever the event does to the menu or bar holding it.
void run_command(Window& w, int id) {
  if (const MenuItem* item = menu_item(w, id)) {
    std::string action = item->action;
    return guarded([&] { run_event(action); });
  }
  int n = id - kToolCommandBase;
  if (w.tool_bar && n >= 0 && n < static_cast<int>(w.tool_bar->buttons.size())) {
    std::string action = w.tool_bar->buttons[static_cast<size_t>(n)].action;
    guarded([&] { run_event(action); });
  }
}

void show_context_menu(Window& w, LPARAM at) {
  if (!w.native->context_menu) return;
  // Screen coordinates are signed: on a monitor left of the primary one, the word 0xFFF6 must read
  // as -10, not 65526.
  POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  // The keyboard asks for the menu with -1 instead of a position, so it opens at the window's
  // middle: a window from 100 to 500 across and 50 to 350 down gives (300, 200).
  if (at == static_cast<LPARAM>(-1)) {
    RECT r;
    GetWindowRect(w.native->hwnd, &r);
    p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The choice is not returned here; it comes back as a WM_COMMAND with lp 0 and ends in
  // run_command.
  TrackPopupMenuEx(w.native->context_menu.get(), TPM_RIGHTBUTTON, p.x, p.y, w.native->hwnd, nullptr);
}

// A case that returns has dealt with the message; one that breaks leaves it to DefWindowProcW as
// well.
LRESULT handle_message(Window& w, HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_ERASEBKGND: {
      // The area the device context is to paint: the tool bar hands its own
      // DC here too, whose origin a right-to-left window mirrors.
      RECT r;
      if (GetClipBox(reinterpret_cast<HDC>(wp), &r) == ERROR) GetClientRect(h, &r);
      HBRUSH b = w.native->background ? w.native->background.get() : GetSysColorBrush(COLOR_BTNFACE);
      FillRect(reinterpret_cast<HDC>(wp), &r, b);
      return 1;
    }
    case WM_CLOSE:
      // The close box releases the window without a question; a window
      // without a system menu has no close box and is not closed this way.
      if (w.def.system_menu) {
        std::string name = w.def.name;
        guarded([&] { release(name); });
      }
      // Returns even when nothing was released, because DefWindowProcW would answer WM_CLOSE by
      // destroying the window itself.
      return 0;
    case WM_COMMAND: {
      int id = LOWORD(wp);
      int code = HIWORD(wp);
      // Menu commands carry no window handle and tool bar buttons carry the bar's; any other
      // handle is a control reporting a notification code.
      if (lp == 0 || reinterpret_cast<HWND>(lp) == w.native->tool_bar) {
        run_command(w, id);
        return 0;
      }
      if (on_control_command(w, id, code)) return 0;
      break;
    }
    case WM_CONTEXTMENU:
      show_context_menu(w, lp);
      return 0;
    case WM_NOTIFY: {
      NMHDR& header = *reinterpret_cast<NMHDR*>(lp);
      // A grid's answer is returned as it is, since custom draw and item searches depend on the
      // value; the remaining notifications are offered to the bars.
      if (Control* c = control_by_id(w, static_cast<int>(header.idFrom)); c && c->grid)
        return on_grid_notify(w, *c, header);
      LRESULT result = 0;
      if (on_bar_notify(w, header, result)) return result;
      break;
    }
    case WM_DRAWITEM:
      if (on_draw_item(w, *reinterpret_cast<DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: {
      LRESULT result = 0;
      if (on_control_colour(w, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), result)) return result;
      break;
    }
    case WM_TIMER:
      on_bar_timer(w, wp);
      return 0;
    case WM_SIZE:
      layout_bars(w);
      break;
    case WM_STYLECHANGED:
      // Laid out right to left (or back) after the bars were placed: place
      // them again in the new coordinates and paint everything anew.
      if (wp == static_cast<WPARAM>(GWL_EXSTYLE)) {
        layout_bars(w);
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
      break;
    // Posted by look_further, so the rows are searched for and the count is changed after the
    // paint that asked for them. The message carries the control's id, which is looked up anew on
    // arrival.
    case kMsgGridRows:
      if (Control* c = control_by_id(w, static_cast<int>(wp)); c && c->grid) sync_grid_rows(w, *c);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(h, m, wp, lp);
}

// The kit window a message is for: climbs from a control through its parents
// while the child-window bit is set.
HWND top_level_of(HWND h) {
  while (h && (window_style(h) & WS_CHILD)) h = GetParent(h);
  return h;
}

bool is_kit_window(HWND h) { return h && GetPropW(h, L"KitWindow") != nullptr; }

// IsDialogMessageW handles Tab and the other dialog keys and dispatches what it accepts, so a
// message it took must not be dispatched again. A control keeps keys for itself through
// WM_GETDLGCODE, as the cell editor does.
void dispatch(MSG& msg) {
  HWND top = top_level_of(msg.hwnd);
  if (is_kit_window(top) && IsDialogMessageW(top, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

LRESULT CALLBACK window_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  NativeWindow* n = nullptr;
  // The NativeWindow comes from CreateWindowExW's last argument. Messages sent before this one
  // find no pointer stored and go to DefWindowProcW.
  if (m == WM_NCCREATE) {
    n = static_cast<NativeWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    n->hwnd = h;
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(n));
  } else {
    n = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  }
  // The last message of the window: the link is cut on both sides, and the null hwnd tells destroy
  // and destroy_native that there is nothing left to destroy.
  if (m == WM_NCDESTROY) {
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    remove_kit_name(h, L"KitWindow");
    if (n) n->hwnd = nullptr;
    return DefWindowProcW(h, m, wp, lp);
  }
  // A null model means the window is being torn down, so late messages no longer reach the Window.
  if (!n || !n->model) return DefWindowProcW(h, m, wp, lp);
  Window& w = *n->model;
  return shielded([&] { return handle_message(w, h, m, wp, lp); });
}

// --- shared helpers

std::wstring wide(std::string_view cp1256) {
  // The code units are copied one for one, which works because wchar_t has 16 bits on Windows.
  std::u16string u = rt::cp1256_to_utf16(cp1256);
  return std::wstring(u.begin(), u.end());
}

std::string narrow(std::wstring_view utf16) {
  std::u16string u(utf16.begin(), utf16.end());
  return rt::utf16_to_cp1256(u);
}

std::string window_text(HWND h) {
  // The length asked for first can be larger than the text, so the buffer is cut to the count
  // really copied. For "abc" the buffer has four places, the last for the terminator, and is cut
  // back to three.
  int n = GetWindowTextLengthW(h);
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  n = GetWindowTextW(h, buf.data(), n + 1);
  buf.resize(static_cast<size_t>(n < 0 ? 0 : n));
  return narrow(buf);
}

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

// The property holds a global atom of the lower-cased name, not a pointer. Global atoms outlive
// the program, so each name set here needs its remove_kit_name before the window is gone.
void set_kit_name(HWND h, const wchar_t* property, std::string_view name) {
  ATOM atom = GlobalAddAtomW(wide(rt::lower(name)).c_str());
  SetPropW(h, property, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

// Taking the property off first makes a second call harmless: it finds no atom and deletes
// nothing.
void remove_kit_name(HWND h, const wchar_t* property) {
  HANDLE atom = RemovePropW(h, property);
  if (atom) GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)));
}

COLORREF colour(Color c) { return RGB(c.red, c.green, c.blue); }

LONG window_style(HWND h) {
  // A procedure named GETWINDOWLONG, where the program has one, is asked before Win32; -16 is the
  // value of GWL_STYLE. The handle travels as a double, which holds whole numbers exactly up to
  // 2^53.
  if (rt::procedure_exists("GETWINDOWLONG"))
    return static_cast<LONG>(
        rt::call("GETWINDOWLONG", {rt::Value(static_cast<double>(reinterpret_cast<UINT_PTR>(h))), rt::Value(-16)})
            .number());
  return GetWindowLongW(h, GWL_STYLE);
}

// Exceptions must not unwind through the system's frames between a window procedure and the loop,
// so they are stored here. While one is waiting, later ones are dropped: the first is the one
// reported.
void guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    if (!pending_exception()) pending_exception() = std::current_exception();
  }
}

// The result changes only if fn finishes; when it throws, the system gets the fallback and the
// exception waits for rethrow_pending.
LRESULT shielded(const std::function<LRESULT()>& fn, LRESULT fallback) {
  LRESULT result = fallback;
  guarded([&] { result = fn(); });
  return result;
}

// Call it only where no window procedure's frame lies between here and the loop. The slot is
// emptied before the throw, so the exception is delivered once and the next one can be stored.
void rethrow_pending() {
  if (std::exception_ptr e = pending_exception()) {
    pending_exception() = nullptr;
    std::rethrow_exception(e);
  }
}

// A control's id is its index in w.controls plus kControlIdBase: base + 3 is controls[3]. An id
// outside the list gives null, which callers must test.
Control* control_by_id(Window& w, int id) {
  int n = id - kControlIdBase;
  if (n < 0 || n >= static_cast<int>(w.controls.size())) return nullptr;
  return w.controls[static_cast<size_t>(n)].get();
}

Control* control_by_hwnd(Window& w, HWND h) {
  for (auto& c : w.controls)
    if (c->native && c->native->hwnd == h) return c.get();
  return nullptr;
}

// The model is cleared first so that messages sent during destruction skip the handlers.
// WM_NCDESTROY still writes to n, so the delete has to come after DestroyWindow.
void destroy_native(NativeWindow* n) {
  if (n && n->hwnd && IsWindow(n->hwnd)) {
    HWND h = n->hwnd;
    n->model = nullptr;
    DestroyWindow(h);
  }
  delete n;
}

// --- the backend

namespace native {

void init() { ensure_init(); }

void create_window(Window& w) {
  ensure_init();
  // The model and w.native are set before CreateWindowExW, because the window procedure already
  // runs during that call and reads them.
  auto* n = new NativeWindow;
  n->model = &w;
  w.native.reset(n);
  const WindowDef& d = w.def;
  if (d.background) n->background.reset(CreateSolidBrush(colour(*d.background)));
  // A modal window is owned by the innermost active window, which keeps it above that one; with
  // none active it has no owner.
  HWND owner = d.modal ? hwnd_of(innermost_active()) : nullptr;
  HWND h = CreateWindowExW(0, kWindowClass, wide(d.title).c_str(), frame_style(d), d.place.column, d.place.row,
                           d.place.width, d.place.height, owner, nullptr, instance(), n);
  if (!h) fatal_error("Window " + d.name + " cannot be created");
  set_kit_name(h, L"KitWindow", d.name);
  if (!d.icon.empty()) {
    std::wstring icon = wide(d.icon);
    // The window only borrows the icons sent with WM_SETICON, so the NativeWindow keeps them. An
    // icon that fails to load is left out and the window goes on without it.
    n->icon_big.reset(static_cast<HICON>(LoadImageW(instance(), icon.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), 0)));
    n->icon_small.reset(static_cast<HICON>(LoadImageW(instance(), icon.c_str(), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
    if (n->icon_big) SendMessageW(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(n->icon_big.get()));
    if (n->icon_small) SendMessageW(h, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(n->icon_small.get()));
  }
}

void create_menus(Window& w) {
  NativeWindow& n = *w.native;
  // One counter runs through the context menu and then the main menu, separators included. With
  // three context entries the main menu's first item gets kMenuCommandBase + 3, and menu_item is
  // later asked for that same number.
  int id = kMenuCommandBase;
  auto fill = [&id](HMENU menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
      if (item.caption.empty() && item.action.empty())
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      else
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), wide(item.caption).c_str());
      ++id;
    }
  };
  n.context_menu.reset();
  if (!w.context_menu.empty()) {
    n.context_menu.reset(CreatePopupMenu());
    fill(n.context_menu.get(), w.context_menu);
  }
  HMENU old = n.main_menu;
  n.main_menu = nullptr;
  if (!w.main_menu.empty()) {
    n.main_menu = CreateMenu();
    for (const Popup& p : w.main_menu) {
      HMENU popup = CreatePopupMenu();
      fill(popup, p.items);
      AppendMenuW(n.main_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), wide(p.caption).c_str());
    }
  }
  // SetMenu does not destroy the menu it replaces, so the old one is destroyed by hand, and only
  // after the window has let go of it. With no main menu, null removes the bar.
  SetMenu(n.hwnd, n.main_menu);
  if (old) DestroyMenu(old);
  DrawMenuBar(n.hwnd);
}

std::string title(Window& w) { return window_text(w.native->hwnd); }
void set_title(Window& w, const std::string& t) { SetWindowTextW(w.native->hwnd, wide(t).c_str()); }

void show(Window& w) {
  HWND h = w.native->hwnd;
  // Disabling the owner is what makes the window modal; destroy enables it again.
  if (HWND owner = hwnd_of(w.owner.lock())) EnableWindow(owner, FALSE);
  ShowWindow(h, w.native->show_maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(h);
  SetForegroundWindow(h);
  // The first control that takes input has the focus.
  for (auto& c : w.controls) {
    HWND ch = c->native ? c->native->hwnd : nullptr;
    if (ch && (GetWindowLongW(ch, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(ch)) {
      SetFocus(ch);
      break;
    }
  }
}

// The flag is tested after each dispatched message, so a handler that releases the window ends the
// loop. A stored exception is thrown here, outside the system's frames, and reaches the caller of
// run_loop.
void run_loop(Window& w) {
  MSG msg;
  while (!w.released) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) end_program();  // WM_QUIT: the session ends
    if (got == -1) fatal_error("The kit's event loop failed");
    dispatch(msg);
    rethrow_pending();
  }
}

void destroy(Window& w) {
  if (!w.native) return;
  HWND h = w.native->hwnd;
  // The owner takes input again before this window goes, so it becomes the
  // active window.
  if (HWND owner = hwnd_of(w.owner.lock())) {
    EnableWindow(owner, TRUE);
    if (h && GetActiveWindow() == h) SetActiveWindow(owner);
  }
  // Without a handle the window is already gone, and enabling the owner was all that remained to
  // do.
  if (!h) return;
  KillTimer(h, kKeysTimer);
  KillTimer(h, kClockTimer);
  auto& slots = control_table();
  // Drops the table entries of the controls placed on this window; FONT and HOTKEY entries stay,
  // whatever their parent.
  std::erase_if(slots, [h](const ControlSlot& s) {
    return s.type != "FONT" && s.type != "HOTKEY" && s.parent == reinterpret_cast<std::uintptr_t>(h);
  });
  // From here window_proc passes messages to DefWindowProcW, so nothing the controls send while
  // they are destroyed reaches the handlers.
  w.native->model = nullptr;
  DestroyWindow(h);
}

// Before the window is visible only the wish is noted, and show acts on it.
void maximize(Window& w) {
  w.native->show_maximized = true;
  if (IsWindowVisible(w.native->hwnd)) ShowWindow(w.native->hwnd, SW_MAXIMIZE);
}

void center(Window& w) {
  HWND h = w.native->hwnd;
  RECT r, area;
  GetWindowRect(h, &r);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  int width = r.right - r.left, height = r.bottom - r.top;
  // Centres within the primary monitor's work area, which leaves out the taskbar: with an area
  // 1920 wide and a window 800 wide the left edge is at 560.
  SetWindowPos(h, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void focus(Window& w, Control* c) {
  if (c && c->native && c->native->hwnd)
    SetFocus(c->native->hwnd);
  else
    SetFocus(w.native->hwnd);
}

// Only marks the areas for painting; they are drawn when the paint messages are handled.
void refresh(Window& w) { RedrawWindow(w.native->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN); }

std::uintptr_t handle(Window& w) { return reinterpret_cast<std::uintptr_t>(w.native->hwnd); }

// Empties the queue without waiting for new messages. If a stored exception is thrown, the
// messages behind it stay queued for the next loop.
void dispatch_pending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // WM_QUIT was taken out of the queue, so it is posted again for the enclosing run_loop,
      // which ends the program on it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    dispatch(msg);
    rethrow_pending();
  }
}

void release_all() {
  // Works on a copy of the list, whose references keep the windows alive while they are destroyed.
  std::vector<WindowRef> all = windows();
  // Owned windows first, then their owners.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (*it && (*it)->native) {
      (*it)->released = true;
      // The released flag is already set, so a run_loop still active for this window stops at its
      // next test.
      destroy(**it);
    }
}

}  // namespace native
}  // namespace kit
