// Win32 backend: the record grid, a report list view in virtual mode. The
// view asks for the texts of the rows it shows (LVN_GETDISPINFO) and the grid
// reads just those rows from the table; the item count is the rows found so
// far, which reach past the view, and showing the last of them while the
// table's end has not been reached finds more. A double-click edits one cell
// in place; Enter on the row edits its cells one after another; Escape
// cancels. There is no append and no delete key.
#include <algorithm>
#include <limits>

#include "platform/kit/kit_native.h"
#include "platform/kit/kit_win32.h"

namespace kit {

namespace {

constexpr wchar_t kControlProp[] = L"KitControl";
constexpr int kCellMargin = 2;  // pixels kept free at each side of a cell's text

// The grid and its cell editor find their control through this property
// (the control owns what it points to, and outlives both windows).
NativeControl* grid_of(HWND h) { return static_cast<NativeControl*>(GetPropW(h, kControlProp)); }

int count_per_page(HWND lv) {
  int n = static_cast<int>(SendMessageW(lv, LVM_GETCOUNTPERPAGE, 0, 0));
  return n > 0 ? n : 10;
}

void select_row(Control& c, int row) {
  NativeControl& n = *c.native;
  n.selecting = true;
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(n.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  if (row >= 0) {
    LVITEMW it{};
    it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    it.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(n.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    SendMessageW(n.hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }
  n.selecting = false;
}

void close_editor(Window& w, Control& c, bool confirm);
void draw_header(Control& c, const DRAWITEMSTRUCT& item);

LRESULT editor_message(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  NativeControl* ref = grid_of(h);
  if (!ref || !ref->control) return DefWindowProcW(h, m, wp, lp);
  Control& c = *ref->control;
  WNDPROC base = c.native->editor_base_proc;
  switch (m) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallWindowProcW(base, h, m, wp, lp);
    case WM_KEYDOWN:
      if (wp == VK_RETURN || wp == VK_ESCAPE) {
        close_editor(*ref->window, c, wp == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == L'\r' || wp == 0x1B) return 0;
      break;
    case WM_KILLFOCUS: {
      HWND to = reinterpret_cast<HWND>(wp);
      // Focus moving away from the grid confirms the cell, as Enter does.
      if (to != c.native->hwnd && !IsChild(c.native->hwnd, to)) {
        LRESULT r = CallWindowProcW(base, h, m, wp, lp);
        c.native->walking = false;
        close_editor(*ref->window, c, true);
        return r;
      }
      break;
    }
    case WM_NCDESTROY: {
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      RemovePropW(h, kControlProp);
      remove_kit_name(h, L"KitName");
      return CallWindowProcW(base, h, m, wp, lp);
    }
    default:
      break;
  }
  return CallWindowProcW(base, h, m, wp, lp);
}

LRESULT CALLBACK editor_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  return shielded([&] { return editor_message(h, m, wp, lp); });
}

void open_editor(Window& w, Control& c, int row, int column, bool walking) {
  NativeControl& n = *c.native;
  GridRows& g = *c.grid;
  if (row < 0 || column < 0 || static_cast<size_t>(column) >= g.columns().size()) return;
  if (!g.has_row(static_cast<size_t>(row))) return;
  if (n.editor) close_editor(w, c, false);
  g.select(g.record(static_cast<size_t>(row)));
  select_row(c, row);
  RECT r{};
  r.top = column;
  r.left = LVIR_LABEL;
  if (!SendMessageW(n.hwnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) return;
  // LVIR_LABEL of the first column; a sub-item's bounds otherwise.
  // shown once it is named and set up: a driver takes a visible editor for ready
  DWORD style = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
  if (g.columns()[static_cast<size_t>(column)].centred) style |= ES_CENTER;
  std::wstring text = wide(g.edit_text(static_cast<size_t>(row), static_cast<size_t>(column)));
  HWND e = CreateWindowExW(0, L"EDIT", text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           n.hwnd, reinterpret_cast<HMENU>(1), instance(), nullptr);
  if (!e) return;
  set_kit_name(e, L"KitName", "celledit");
  SendMessageW(e, WM_SETFONT, SendMessageW(n.hwnd, WM_GETFONT, 0, 0), FALSE);
  SetPropW(e, kControlProp, c.native.get());
  n.editor_base_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(e, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editor_proc)));
  n.editor = e;
  n.edit_row = row;
  n.edit_column = column;
  n.walking = walking;
  SendMessageW(e, EM_SETSEL, 0, -1);
  ShowWindow(e, SW_SHOW);
  SetFocus(e);
}

// Confirming writes the text into the field at once and reads the rows anew;
// while walking the row, the next cell's editor opens.
void close_editor(Window& w, Control& c, bool confirm) {
  NativeControl& n = *c.native;
  if (!n.editor || n.closing_editor) return;
  n.closing_editor = true;
  HWND e = n.editor;
  std::string text = window_text(e);
  int row = n.edit_row, column = n.edit_column;
  bool walking = n.walking && confirm;
  n.editor = nullptr;
  if (GetFocus() == e) SetFocus(n.hwnd);
  DestroyWindow(e);
  n.closing_editor = false;
  if (!confirm) return;
  bool done = false;
  guarded([&] {
    confirm_cell(w, c, static_cast<size_t>(row), static_cast<size_t>(column), text);
    done = true;
  });
  if (done && walking && static_cast<size_t>(column + 1) < c.grid->columns().size())
    if (std::optional<size_t> r = c.grid->selected_row()) open_editor(w, c, static_cast<int>(*r), column + 1, true);
}

// End and the scroll bar's Bottom go to the last row: the rows found so far
// are only those shown and a little more, so every row is found first, in
// one pass through the table.
void find_every_row(Control& c) {
  GridRows& g = *c.grid;
  g.has_row(std::numeric_limits<size_t>::max());
  SendMessageW(c.native->hwnd, LVM_SETITEMCOUNT, g.rows_found(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

LRESULT grid_message(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  NativeControl* ref = grid_of(h);
  if (!ref || !ref->control) return DefWindowProcW(h, m, wp, lp);
  Control& c = *ref->control;
  WNDPROC base = c.native->base_proc;
  switch (m) {
    case WM_GETDLGCODE:
      if (lp) {
        const MSG* msg = reinterpret_cast<const MSG*>(lp);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
          return DLGC_WANTMESSAGE | CallWindowProcW(base, h, m, wp, lp);
      }
      break;
    case WM_KEYDOWN:
      if (wp == VK_DELETE) return 0;  // no delete key
      if (wp == VK_END) find_every_row(c);
      if (wp == VK_RETURN) {
        if (c.def.in_place_edit)
          if (std::optional<size_t> r = c.grid->selected_row()) open_editor(*ref->window, c, static_cast<int>(*r), 0, true);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == L'\r') return 0;
      break;
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
      if (wp == 'A' || wp == 'a') return 0;  // no append (Alt+A)
      break;
    case WM_LBUTTONDBLCLK: {
      if (!c.def.in_place_edit) break;
      LVHITTESTINFO hit{};
      hit.pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      if (SendMessageW(h, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)) >= 0 && hit.iItem >= 0)
        open_editor(*ref->window, c, hit.iItem, hit.iSubItem, false);
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item.CtlType != ODT_HEADER) break;
      draw_header(c, item);
      return TRUE;
    }
    case WM_VSCROLL:
      if (LOWORD(wp) == SB_BOTTOM) find_every_row(c);
      [[fallthrough]];
    case WM_MOUSEWHEEL:
      if (c.native->editor) close_editor(*ref->window, c, false);
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      RemovePropW(h, kControlProp);
      return CallWindowProcW(base, h, m, wp, lp);
    default:
      break;
  }
  return CallWindowProcW(base, h, m, wp, lp);
}

LRESULT CALLBACK grid_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  return shielded([&] { return grid_message(h, m, wp, lp); });
}

// Draws a cell: centred or from the left as its column says (list views
// always draw their first column from the left), cut with "..." by the
// text's shaped width.
void draw_cell(Control& c, NMLVCUSTOMDRAW& cd) {
  HWND lv = c.native->hwnd;
  int row = static_cast<int>(cd.nmcd.dwItemSpec);
  size_t column = static_cast<size_t>(cd.iSubItem);
  RECT r{};
  r.top = cd.iSubItem;
  r.left = LVIR_LABEL;
  if (!SendMessageW(lv, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) return;
  bool selected = SendMessageW(lv, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED;
  // The selection's colours as a list view draws them: the highlight while
  // the grid has the focus, the face colour otherwise.
  bool focused = GetFocus() == lv;
  COLORREF back = static_cast<COLORREF>(SendMessageW(lv, LVM_GETTEXTBKCOLOR, 0, 0));
  COLORREF text = static_cast<COLORREF>(SendMessageW(lv, LVM_GETTEXTCOLOR, 0, 0));
  if (selected) {
    back = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  }
  if (back == CLR_NONE || back == CLR_DEFAULT) back = GetSysColor(COLOR_WINDOW);
  if (text == CLR_DEFAULT) text = GetSysColor(COLOR_WINDOWTEXT);
  GdiOwner<HBRUSH> brush(CreateSolidBrush(back));
  FillRect(cd.nmcd.hdc, &r, brush.get());
  SetBkMode(cd.nmcd.hdc, TRANSPARENT);
  SetTextColor(cd.nmcd.hdc, text);
  InflateRect(&r, -kCellMargin, 0);
  std::wstring t = fitted_cell_text(cd.nmcd.hdc, wide(c.grid->cell(static_cast<size_t>(row), column)), r.right - r.left);
  bool centred = column < c.grid->columns().size() && c.grid->columns()[column].centred;
  if (centred)
    draw_centred_caption(cd.nmcd.hdc, t, r);
  else
    draw_left_caption(cd.nmcd.hdc, t, r);
}

// Draws a column header's text (the header has drawn its frame).
void draw_header(Control& c, const DRAWITEMSTRUCT& item) {
  size_t column = item.itemID;
  if (column >= c.grid->columns().size()) return;
  const GridColumn& col = c.grid->columns()[column];
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(c.native->hwnd, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(item.hDC, font) : nullptr;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  RECT r = item.rcItem;
  InflateRect(&r, -3 * GetSystemMetrics(SM_CXEDGE), 0);
  std::wstring t = fitted_cell_text(item.hDC, wide(col.header), r.right - r.left);
  if (col.centred)
    draw_centred_caption(item.hDC, t, r);
  else
    draw_left_caption(item.hDC, t, r);
  if (old) SelectObject(item.hDC, old);
}

// The last row found is shown while the table's end has not been reached:
// the rows after it are found once the view has painted, and the count
// follows.
void look_further(Window& w, Control& c, int shown_row) {
  GridRows& g = *c.grid;
  if (g.complete() || shown_row < 0 || static_cast<size_t>(shown_row) + 1 < g.rows_found()) return;
  PostMessageW(w.native->hwnd, kMsgGridRows, static_cast<WPARAM>(c.id), 0);
}

}  // namespace

void create_grid(Window& w, Control& c, HWND parent) {
  const ControlDef& d = c.def;
  NativeControl& n = *c.native;
  n.hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                               LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                           d.place.column, d.place.row, d.place.width, d.place.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance(), nullptr);
  if (!n.hwnd) return;
  DWORD ex = 0;
  if (d.whole_row) ex |= LVS_EX_FULLROWSELECT;
  if (d.grid_lines) ex |= LVS_EX_GRIDLINES;
  SendMessageW(n.hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, ex, ex);
  // The first column of a list view is always left-aligned: a placeholder
  // column takes its place and is removed, so every column keeps its own.
  LVCOLUMNW placeholder{};
  placeholder.mask = LVCF_WIDTH;
  SendMessageW(n.hwnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&placeholder));
  int i = 1;
  for (const GridColumn& col : d.columns) {
    std::wstring header = wide(col.header);
    LVCOLUMNW lc{};
    lc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    lc.fmt = col.centred ? LVCFMT_CENTER : LVCFMT_LEFT;
    lc.cx = col.width;
    lc.pszText = header.data();
    lc.iSubItem = i;
    SendMessageW(n.hwnd, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lc));
    ++i;
  }
  SendMessageW(n.hwnd, LVM_DELETECOLUMN, 0, 0);
  // The headers' texts are drawn by the kit, by their shaped width.
  if (HWND header = reinterpret_cast<HWND>(SendMessageW(n.hwnd, LVM_GETHEADER, 0, 0))) {
    int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
      HDITEMW hi{};
      hi.mask = HDI_FORMAT;
      SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&hi));
      hi.fmt |= HDF_OWNERDRAW;
      SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&hi));
    }
  }
  if (d.background) {
    SendMessageW(n.hwnd, LVM_SETBKCOLOR, 0, colour(*d.background));
    SendMessageW(n.hwnd, LVM_SETTEXTBKCOLOR, 0, colour(*d.background));
  }
  if (d.foreground) SendMessageW(n.hwnd, LVM_SETTEXTCOLOR, 0, colour(*d.foreground));
  n.window = &w;
  n.control = &c;
  SetPropW(n.hwnd, kControlProp, &n);
  n.base_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(n.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(grid_proc)));
  sync_grid_rows(w, c);
  std::optional<size_t> row = c.grid->selected_row();
  select_row(c, row ? static_cast<int>(*row) : -1);
}

// Finds the rows from the top one to two pages further, and one more, and
// sets the count to the rows found: every item of the view is a record's
// row. While the table's end has not been reached, showing the last row
// found makes the grid look further (look_further).
void sync_grid_rows(Window&, Control& c) {
  NativeControl& n = *c.native;
  GridRows& g = *c.grid;
  int top = static_cast<int>(SendMessageW(n.hwnd, LVM_GETTOPINDEX, 0, 0));
  g.has_row(static_cast<size_t>(std::max(top, 0) + 2 * count_per_page(n.hwnd) + 1));
  size_t count = g.rows_found();
  if (static_cast<size_t>(SendMessageW(n.hwnd, LVM_GETITEMCOUNT, 0, 0)) != count)
    SendMessageW(n.hwnd, LVM_SETITEMCOUNT, count, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

LRESULT on_grid_notify(Window& w, Control& c, NMHDR& header) {
  GridRows& g = *c.grid;
  NativeControl& n = *c.native;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(header).item;
      if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return 0;
      size_t row = static_cast<size_t>(item.iItem);
      std::wstring text = wide(g.cell(row, static_cast<size_t>(item.iSubItem)));
      size_t len = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
      std::copy_n(text.c_str(), len, item.pszText);
      item.pszText[len] = L'\0';
      look_further(w, c, item.iItem);
      return 0;
    }
    case LVN_ODCACHEHINT:
      look_further(w, c, reinterpret_cast<NMLVCACHEHINT&>(header).iTo);
      return 0;
    case LVN_ODFINDITEMW:
      return -1;
    case NM_CUSTOMDRAW: {
      auto& cd = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
      if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
      if (cd.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        draw_cell(c, cd);
        return CDRF_SKIPDEFAULT;
      }
      return CDRF_DODEFAULT;
    }
    case LVN_ITEMCHANGED: {
      auto& change = reinterpret_cast<NMLISTVIEW&>(header);
      if (n.selecting || change.iItem < 0) return 0;
      if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED) &&
          g.has_row(static_cast<size_t>(change.iItem)))
        g.select(g.record(static_cast<size_t>(change.iItem)));
      return 0;
    }
    default:
      return 0;
  }
}

namespace native {

void grid_changed(Window& w, Control& c) {
  if (!c.native || !c.native->hwnd) return;
  if (c.native->editor) close_editor(w, c, false);
  std::optional<size_t> row = c.grid->selected_row();
  sync_grid_rows(w, c);
  select_row(c, row ? static_cast<int>(*row) : -1);
  InvalidateRect(c.native->hwnd, nullptr, TRUE);
}

}  // namespace native
}  // namespace kit
