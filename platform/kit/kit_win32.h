#pragma once
// What the Win32 backend's files share: the native parts of windows and
// controls, RAII owners of GDI objects, menus and icons, and text helpers.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/kit/kit_model.h"

namespace kit {

template <class H>
struct GdiDeleter {
  void operator()(H h) const { DeleteObject(h); }
};
template <class H>
using GdiOwner = std::unique_ptr<std::remove_pointer_t<H>, GdiDeleter<H>>;

struct MenuDeleter {
  void operator()(HMENU m) const { DestroyMenu(m); }
};
using MenuOwner = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

struct IconDeleter {
  void operator()(HICON i) const { DestroyIcon(i); }
};
using IconOwner = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct ImageListDeleter {
  void operator()(HIMAGELIST l) const { ImageList_Destroy(l); }
};
using ImageListOwner = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

struct NativeControl {
  HWND hwnd = nullptr;
  Window* window = nullptr;  // where the control is, for its own window procedures
  Control* control = nullptr;
  GdiOwner<HBRUSH> background;
  GdiOwner<HBITMAP> picture;
  // the record grid
  WNDPROC base_proc = nullptr;
  HWND editor = nullptr;
  WNDPROC editor_base_proc = nullptr;
  int edit_row = -1, edit_column = -1;
  bool walking = false;  // Enter on the row: the cells one after another
  bool closing_editor = false;
  bool selecting = false;  // the kit itself moves the selection
  // the check box, drawn by the kit: its state, and the button's own procedure
  bool checked = false;
  WNDPROC check_base_proc = nullptr;
};

struct NativeWindow {
  HWND hwnd = nullptr;
  Window* model = nullptr;
  GdiOwner<HBRUSH> background;
  GdiOwner<HBRUSH> picture_brush;  // the background picture, for transparent labels
  HWND picture = nullptr;
  MenuOwner context_menu;
  HMENU main_menu = nullptr;  // destroyed with the window
  HWND status_bar = nullptr;
  HWND tool_bar = nullptr;
  ImageListOwner tool_images;
  std::vector<std::wstring> tool_tips;
  std::vector<std::wstring> tool_captions;
  std::vector<int> key_states;  // per status item: the key state shown (-1 unknown)
  IconOwner key_on, key_off;
  IconOwner icon_big, icon_small;
  bool show_maximized = false;
};

inline constexpr int kStatusBarId = 900;
inline constexpr int kToolBarId = 901;
inline constexpr UINT_PTR kKeysTimer = 1;
inline constexpr UINT_PTR kClockTimer = 2;
inline constexpr UINT kMsgGridRows = WM_APP + 1;  // wParam: the grid's control id

std::wstring wide(std::string_view cp1256);
std::string narrow(std::wstring_view utf16);
std::string window_text(HWND h);
HINSTANCE instance();
// Gives a window its kit name: a global atom of the lower-cased name in the
// property (L"KitWindow" for top-level windows, L"KitName" for controls).
void set_kit_name(HWND h, const wchar_t* property, std::string_view name);
void remove_kit_name(HWND h, const wchar_t* property);
// A font of the kit, made once per name and size; each is a "FONT" slot of
// the control table (so the error handler can delete it).
HFONT kit_font(const Font& f);
COLORREF colour(Color c);
// A window style read through the system's GETWINDOWLONG procedure.
LONG window_style(HWND h);

// Runs kit code from inside a window procedure: an exception must not cross
// the system's frames, so it is kept and thrown again by the event loop.
void guarded(const std::function<void()>& fn);
void rethrow_pending();
// The same for a whole window procedure: the fallback is its answer then.
LRESULT shielded(const std::function<LRESULT()>& fn, LRESULT fallback = 0);

Control* control_by_id(Window& w, int id);
Control* control_by_hwnd(Window& w, HWND h);

// kit_win32_captions.cpp: captions measured and drawn as shaped text
int line_height(HDC dc);
int shaped_width(HDC dc, std::wstring_view text);
std::vector<std::wstring> wrap_caption(HDC dc, std::wstring_view text, int width);
// A label's caption: wrapped at blanks, left-aligned, lines from the top.
void draw_label_caption(HDC dc, std::wstring_view text, const RECT& r);
// A button's caption: one line, centred both ways.
void draw_centred_caption(HDC dc, std::wstring_view text, const RECT& r);
// A check box's caption: one line, left-aligned, centred vertically; the
// rectangle it takes.
RECT draw_left_caption(HDC dc, std::wstring_view text, const RECT& r);
// A cell's text cut at its end with "..." to fit the width.
std::wstring fitted_cell_text(HDC dc, const std::wstring& text, int width);

// kit_win32_controls.cpp
// The check box's square and where its caption starts.
int check_box_side();
int check_box_text_offset(HDC dc);
bool on_control_colour(Window& w, HDC dc, HWND control, LRESULT& result);
bool on_draw_item(Window& w, const DRAWITEMSTRUCT& item);
bool on_control_command(Window& w, int id, int code);
// kit_win32_grid.cpp
void create_grid(Window& w, Control& c, HWND parent);
LRESULT on_grid_notify(Window& w, Control& c, NMHDR& header);
void sync_grid_rows(Window& w, Control& c);
// kit_win32_bars.cpp
void layout_bars(Window& w);
void on_bar_timer(Window& w, UINT_PTR timer);
bool on_bar_notify(Window& w, NMHDR& header, LRESULT& result);

}  // namespace kit
