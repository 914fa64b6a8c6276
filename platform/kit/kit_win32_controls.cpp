// Win32 backend: the controls of a window (labels, text and edit boxes,
// check boxes, date pickers, list boxes, owner-drawn buttons, pictures),
// their values, colours and fonts.
#include <ole2.h>
#include <olectl.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/rtl/dates.h"
#include "platform/kit/kit_native.h"
#include "platform/kit/kit_win32.h"
#include "platform/runtime/text.h"

namespace kit {

namespace {

// Creates a window's controls as Win32 child windows, passes values between them and the program,
// and paints the kinds the kit draws itself. create_control makes the window, gives it name, font
// and a control table entry, does the set-up its kind needs, then sends the initial value through
// write, the same path later changes take. Labels, buttons and check boxes are owner-drawn:
// on_draw_item finds the control by id and picks the painter, while on_control_colour serves kinds
// that paint themselves. A check box's state lives in NativeControl::checked, changed by
// BM_SETCHECK. Brushes and pictures stay in the native records, because controls and painters use
// their bare handles.
const char* slot_type(ControlKind k) {
  switch (k) {
    case ControlKind::Label: return "LABEL";
    case ControlKind::TextBox: return "TEXTBOX";
    case ControlKind::EditBox: return "EDITBOX";
    case ControlKind::CheckBox: return "CHECKBOX";
    case ControlKind::DatePicker: return "DATEPICKER";
    case ControlKind::ListBox: return "LISTBOX";
    case ControlKind::Button: return "BUTTON";
    case ControlKind::Picture: return "PICTURE";
    case ControlKind::Grid: return "GRID";
  }
  return "CONTROL";
}

// A JPEG (or any picture OLE reads) as a bitmap of our own.
HBITMAP load_through_ole(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  // CreateStreamOnHGlobal needs movable memory, hence the lock around the copy.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!mem) return nullptr;
  void* p = GlobalLock(mem);
  memcpy(p, bytes.data(), bytes.size());
  GlobalUnlock(mem);
  IStream* stream = nullptr;
  // TRUE hands the memory to the stream, which frees it on its last release; it is freed by hand
  // only if no stream was made.
  if (FAILED(CreateStreamOnHGlobal(mem, TRUE, &stream))) {
    GlobalFree(mem);
    return nullptr;
  }
  IPicture* picture = nullptr;
  HBITMAP out = nullptr;
  if (SUCCEEDED(OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                               reinterpret_cast<void**>(&picture)))) {
    OLE_HANDLE handle = 0;
    SHORT type = 0;
    // The picture object owns its handle and deletes it on release, so the caller is given a copy.
    // Types other than a bitmap, such as a metafile, give null.
    if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP && SUCCEEDED(picture->get_Handle(&handle)))
      out = static_cast<HBITMAP>(
          CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)), IMAGE_BITMAP, 0, 0, 0));
    picture->Release();
  }
  stream->Release();
  return out;
}

// A picture file from the current directory: a bitmap, else a JPEG.
HBITMAP load_picture_file(const std::string& file) {
  std::wstring path = wide(file);
  if (path.empty()) return nullptr;
  if (HANDLE b = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
    return static_cast<HBITMAP>(b);
  return load_through_ole(path);
}

void show_picture(Window& w, Control& c) {
  NativeControl& n = *c.native;
  n.picture.reset(load_picture_file(c.def.caption));
  // A bitmap static resizes itself to the image it receives, which is why the defined size is set
  // again below. It does not take ownership, so n.picture has to keep the bitmap. A file that
  // cannot be loaded gives null and clears the image.
  SendMessageW(n.hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(n.picture.get()));
  // Transparent labels over the picture draw it as their background.
  w.native->picture = n.hwnd;
  // Without a picture the brush is null too, and fill_background falls back to the window's
  // colour.
  w.native->picture_brush.reset(n.picture ? CreatePatternBrush(n.picture.get()) : nullptr);
  // Cut at the control's own size, and so at the window's edges.
  SetWindowPos(n.hwnd, HWND_BOTTOM, c.def.place.column, c.def.place.row, c.def.place.width, c.def.place.height,
               SWP_NOACTIVATE);
}

SYSTEMTIME system_time_of(rt::Date d) {
  rtl::Ymd day = rtl::ymd_of(d);
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(day.year);
  st.wMonth = static_cast<WORD>(day.month);
  st.wDay = static_cast<WORD>(day.day);
  return st;
}

// The control's text; a caption the kit draws is drawn anew.
void set_caption(HWND h, const std::string& text) {
  SetWindowTextW(h, wide(text).c_str());
  // No erase is asked for, as the painters cover the whole background and erasing first would
  // flicker.
  InvalidateRect(h, nullptr, FALSE);
}

// Replaces the locale's short date the picker is created with; 5 March 2021 shows as 2021/03/05.
void set_date_format(HWND picker) { SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy/MM/dd")); }

}  // namespace

HFONT kit_font(const Font& f) {
  static std::map<std::pair<std::string, int>, HFONT> made;
  // Names differing only in case share one font.
  auto key = std::make_pair(rt::lower(f.name), f.size);
  auto it = made.find(key);
  if (it != made.end()) {
    // Still a slot of the control table (the program's end deletes them)?
    for (const ControlSlot& s : control_table())
      if (s.type == "FONT" && s.handle == reinterpret_cast<std::uintptr_t>(it->second)) return it->second;
  }
  HDC screen = GetDC(nullptr);
  // Points become pixels: size 10 at 96 dpi gives 13. The negative sign asks for that character
  // height, without the internal leading.
  int height = -MulDiv(f.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ARABIC_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(f.name).c_str());
  // The stock font is neither cached nor entered in the table, so the next call tries again and
  // nothing deletes it.
  if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  // Also overwrites an entry whose handle has left the control table.
  made[key] = font;
  control_table().push_back({"FONT", reinterpret_cast<std::uintptr_t>(font), 0, 0});
  return font;
}

void destroy_native(NativeControl* n) {
  // The child window may already have gone with its parent, so the name is removed only from a
  // handle that is still a window.
  if (n && n->hwnd && IsWindow(n->hwnd)) remove_kit_name(n->hwnd, L"KitName");
  delete n;
}

bool on_control_colour(Window& w, HDC dc, HWND control, LRESULT& result) {
  Control* c = control_by_hwnd(w, control);
  if (!c) return false;
  const ControlDef& d = c->def;
  // labels, check boxes and buttons paint themselves (on_draw_item)
  if (!d.foreground && !d.background) return false;
  SetTextColor(dc, d.foreground ? colour(*d.foreground) : GetSysColor(COLOR_WINDOWTEXT));
  if (d.background) SetBkColor(dc, colour(*d.background));
  // The control's own brush comes first, then the window's, then the system's button face.
  HBRUSH brush = c->native->background ? c->native->background.get()
                 : w.native->background ? w.native->background.get()
                                        : GetSysColorBrush(COLOR_BTNFACE);
  // Fields for typing and lists keep the usual field colour unless given their own: an edit box
  // with just a foreground stays on COLOR_WINDOW.
  if (!d.background && (d.kind == ControlKind::TextBox || d.kind == ControlKind::EditBox ||
                        d.kind == ControlKind::ListBox))
    brush = GetSysColorBrush(COLOR_WINDOW);
  if (!d.background) {
    // The colour behind the letters is read back from the chosen brush, otherwise text would stand
    // in boxes of another shade.
    LOGBRUSH lb;
    GetObjectW(brush, sizeof lb, &lb);
    SetBkColor(dc, lb.lbColor);
  }
  // The system paints with this brush but does not delete it, so it stays with its owner.
  result = reinterpret_cast<LRESULT>(brush);
  return true;
}

namespace {

// The brush a control's own background is painted with: a transparent label
// shows the window's background picture (or its colour), other controls
// their own colour, else the window's.
void fill_background(Window& w, Control& c, HDC dc, const RECT& r) {
  NativeWindow& n = *w.native;
  // A transparent label without a picture behind it drops through to the window's colour, even if
  // it has a background of its own.
  if (c.def.kind == ControlKind::Label && c.def.transparent) {
    if (n.picture_brush && n.picture) {
      // The pattern must start where the picture does, not at the label's corner. For a picture at
      // 0,0 and a label at 40,20 the origin becomes -40,-20, and the label shows the piece it
      // covers.
      POINT origin{0, 0};
      MapWindowPoints(n.picture, c.native->hwnd, &origin, 1);
      SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
      FillRect(dc, &r, n.picture_brush.get());
      return;
    }
  } else if (c.native->background) {
    FillRect(dc, &r, c.native->background.get());
    return;
  }
  FillRect(dc, &r, n.background ? n.background.get() : GetSysColorBrush(COLOR_BTNFACE));
}

COLORREF text_colour(const Control& c, bool disabled, int system_colour) {
  // Grey wins over a foreground set in the definition.
  if (disabled) return GetSysColor(COLOR_GRAYTEXT);
  return c.def.foreground ? colour(*c.def.foreground) : GetSysColor(system_colour);
}

// Selects the control's font into the item's device context for the scope.
class ItemFont {
 public:
  explicit ItemFont(const DRAWITEMSTRUCT& item) : m_dc(item.hDC) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    m_old = font ? SelectObject(m_dc, font) : nullptr;
  }
  ~ItemFont() {
    // The item's context belongs to the system, which expects its original objects back after
    // drawing.
    if (m_old) SelectObject(m_dc, m_old);
  }
  ItemFont(const ItemFont&) = delete;
  ItemFont& operator=(const ItemFont&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

void draw_label(Window& w, Control& c, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  fill_background(w, c, item.hDC, r);
  ItemFont font(item);
  // Keeps the text from painting boxes over the background just filled.
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, text_colour(c, !IsWindowEnabled(item.hwndItem), COLOR_WINDOWTEXT));
  draw_label_caption(item.hDC, wide(window_text(item.hwndItem)), r);
}

void draw_button(Control& c, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  bool pushed = item.itemState & ODS_SELECTED;
  // The whole frame is redrawn whatever action was asked for, which also wipes an earlier focus
  // rectangle; that one is drawn by XOR, and a second pass would erase it.
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
  {
    ItemFont font(item);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, text_colour(c, item.itemState & ODS_DISABLED, COLOR_BTNTEXT));
    RECT t = r;
    // The caption moves one pixel right and down with the pressed frame.
    if (pushed) OffsetRect(&t, 1, 1);
    draw_centred_caption(item.hDC, wide(window_text(item.hwndItem)), t);
  }
  if (item.itemState & ODS_FOCUS) {
    InflateRect(&r, -4, -4);
    DrawFocusRect(item.hDC, &r);
  }
}

// The box at the left, centred vertically, the caption right of it.
void draw_check_box(Window& w, Control& c, const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  fill_background(w, c, item.hDC, r);
  ItemFont font(item);
  int side = check_box_side();
  // In a control 20 high a box of 13 starts 3 pixels down and ends at 16.
  RECT box{r.left, r.top + (r.bottom - r.top - side) / 2, r.left + side, 0};
  box.bottom = box.top + side;
  bool disabled = item.itemState & ODS_DISABLED;
  // The tick comes from the kit's own record, as the item state of an owner-drawn button does not
  // carry it.
  UINT state = DFCS_BUTTONCHECK | (c.native->checked ? DFCS_CHECKED : 0) |
               ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
  DrawFrameControl(item.hDC, &box, DFC_BUTTON, state);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, text_colour(c, disabled, COLOR_BTNTEXT));
  RECT text = r;
  text.left += check_box_text_offset(item.hDC);
  RECT drawn = draw_left_caption(item.hDC, wide(window_text(item.hwndItem)), text);
  // The focus rectangle surrounds the caption as drawn, so an empty caption has none. It is
  // widened by a pixel on both sides, then cut at the control's edges.
  if ((item.itemState & ODS_FOCUS) && drawn.right > drawn.left) {
    InflateRect(&drawn, 1, 0);
    IntersectRect(&drawn, &drawn, &r);
    DrawFocusRect(item.hDC, &drawn);
  }
}

constexpr wchar_t kControlProp[] = L"KitControl";

// The check box's own procedure keeps its state: an owner-drawn button
// keeps none of its own.
LRESULT check_box_message(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  auto* n = static_cast<NativeControl*>(GetPropW(h, kControlProp));
  // A window without the property has no record to consult, nor a base procedure to call.
  if (!n) return DefWindowProcW(h, m, wp, lp);
  WNDPROC base = n->check_base_proc;
  switch (m) {
    case BM_GETCHECK:
      return n->checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      // Repaints only on a real change. Values other than BST_CHECKED, the indeterminate state
      // included, count as unchecked.
      if (n->checked != (wp == BST_CHECKED)) {
        n->checked = wp == BST_CHECKED;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    // The last message a window gets: the original procedure is put back and the property removed
    // before the base procedure finishes the job.
    case WM_NCDESTROY:
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      RemovePropW(h, kControlProp);
      return CallWindowProcW(base, h, m, wp, lp);
    default:
      return CallWindowProcW(base, h, m, wp, lp);
  }
}

LRESULT CALLBACK check_box_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  return shielded([&] { return check_box_message(h, m, wp, lp); });
}

}  // namespace

int check_box_side() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // Gives 13 pixels at 96 dpi, 16 at 120 and 19 at 144.
  return 12 * dpi / 96 + 1;
}

int check_box_text_offset(HDC dc) {
  INT zero = 0;
  // The gap is half a digit's width in the font selected into dc, so callers must select the
  // control's font first. A digit 7 wide beside a box of 13 gives 16; if the call fails the gap is
  // 0.
  GetCharWidth32W(dc, L'0', L'0', &zero);
  return check_box_side() + zero / 2;
}

bool on_draw_item(Window& w, const DRAWITEMSTRUCT& item) {
  Control* c = control_by_id(w, static_cast<int>(item.CtlID));
  if (!c) return false;
  switch (c->def.kind) {
    case ControlKind::Label:
      draw_label(w, *c, item);
      return true;
    case ControlKind::Button:
      draw_button(*c, item);
      return true;
    case ControlKind::CheckBox:
      draw_check_box(w, *c, item);
      return true;
    default:
      // The remaining kinds are not painted here, and the caller learns that from false.
      return false;
  }
}

bool on_control_command(Window& w, int id, int code) {
  Control* c = control_by_id(w, id);
  if (!c) return false;
  // The second of two quick clicks arrives as BN_DOUBLECLICKED; ignoring it would lose a toggle.
  if (c->def.kind == ControlKind::CheckBox && (code == BN_CLICKED || code == BN_DOUBLECLICKED)) {
    HWND h = c->native->hwnd;
    // Goes through the message so that check_box_message stores the state and repaints.
    SendMessageW(h, BM_SETCHECK, c->native->checked ? BST_UNCHECKED : BST_CHECKED, 0);
    return true;
  }
  if (c->def.kind == ControlKind::Button && code == BN_CLICKED) {
    // Copied first, because the event may destroy this control while it runs.
    std::string event = c->def.click_event;
    guarded([&] { run_event(event); });
    return true;
  }
  return false;
}

namespace native {

void create_control(Window& w, Control& c) {
  const ControlDef& d = c.def;
  HWND parent = w.native->hwnd;
  auto* n = new NativeControl;
  // The control owns the record from here on; n is just a shorthand.
  c.native.reset(n);
  if (d.background) n->background.reset(CreateSolidBrush(colour(*d.background)));
  if (d.kind == ControlKind::Grid) {
    // Has to leave the new window in c.native->hwnd, which the check below and the set-up after it
    // rely on.
    create_grid(w, c, parent);
  } else {
    const wchar_t* cls = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    DWORD ex = 0;
    std::wstring text;
    switch (d.kind) {
      case ControlKind::Label:
        style |= SS_OWNERDRAW;
        text = wide(d.caption);
        break;
      case ControlKind::TextBox:
        cls = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL | ES_RIGHT;
        ex = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::EditBox:
        cls = L"EDIT";
        style |= WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL;
        ex = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::CheckBox:
        cls = L"BUTTON";
        style |= WS_TABSTOP | BS_OWNERDRAW;
        text = wide(d.caption);
        break;
      case ControlKind::DatePicker:
        cls = DATETIMEPICK_CLASSW;
        style |= WS_TABSTOP | DTS_SHORTDATEFORMAT;
        break;
      case ControlKind::ListBox:
        cls = L"LISTBOX";
        // LBS_NOINTEGRALHEIGHT keeps the defined height instead of shrinking the list to whole
        // rows.
        style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
        ex = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::Button:
        cls = L"BUTTON";
        style |= WS_TABSTOP | BS_OWNERDRAW;
        text = wide(d.caption);
        break;
      case ControlKind::Picture:
        style |= SS_BITMAP;
        break;
      case ControlKind::Grid:
        break;
    }
    // For a child window the menu argument carries the control's id, by which commands and draw
    // requests find it again.
    n->hwnd = CreateWindowExW(ex, cls, text.c_str(), style, d.place.column, d.place.row, d.place.width,
                              d.place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance(),
                              nullptr);
  }
  if (!n->hwnd) fatal_error("Control " + d.name + " cannot be created in window " + w.def.name);
  set_kit_name(n->hwnd, L"KitName", d.name);
  HFONT font = d.font.name.empty() ? static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)) : kit_font(d.font);
  SendMessageW(n->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  control_table().push_back({slot_type(d.kind), reinterpret_cast<std::uintptr_t>(n->hwnd),
                             reinterpret_cast<std::uintptr_t>(parent), c.id});
  switch (d.kind) {
    case ControlKind::CheckBox:
      // The property goes first: once the procedure is swapped, check_box_message looks the record
      // up for each message.
      SetPropW(n->hwnd, kControlProp, n);
      n->check_base_proc =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrW(n->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(check_box_proc)));
      break;
    case ControlKind::TextBox:
      SendMessageW(n->hwnd, EM_SETLIMITTEXT, kTextBoxLimit, 0);
      break;
    case ControlKind::EditBox:
      SendMessageW(n->hwnd, EM_SETLIMITTEXT, kEditBoxLimit, 0);
      break;
    case ControlKind::DatePicker:
      set_date_format(n->hwnd);
      if (d.background) SendMessageW(n->hwnd, DTM_SETMCCOLOR, MCSC_MONTHBK, colour(*d.background));
      if (d.foreground) SendMessageW(n->hwnd, DTM_SETMCCOLOR, MCSC_TEXT, colour(*d.foreground));
      break;
    case ControlKind::ListBox:
      // Items are added before the value is written, since the value selects one of them.
      for (const std::string& item : d.items)
        SendMessageW(n->hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
      break;
    case ControlKind::Picture:
      show_picture(w, c);
      break;
    default:
      break;
  }
  // A picture was already loaded by show_picture; writing its value would replace the file name
  // with c.value.
  if (d.kind != ControlKind::Grid && d.kind != ControlKind::Picture) write(w, c, Property::Value, c.value);
  // The background picture stays below every control defined after it.
  if (w.native->picture && d.kind != ControlKind::Picture)
    SetWindowPos(w.native->picture, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

rt::Value read(Window&, Control& c, Property p) {
  HWND h = c.native->hwnd;
  if (p == Property::Enabled) return rt::Value(IsWindowEnabled(h) != FALSE);
  if (p == Property::Caption) return rt::Value(window_text(h));
  switch (c.def.kind) {
    case ControlKind::CheckBox:
      return rt::Value(SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED);
    case ControlKind::DatePicker: {
      SYSTEMTIME st{};
      // A picker that reports no valid date reads as today.
      if (SendMessageW(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return rt::Value(rtl::today());
      return rt::Value(rtl::date_from_ymd(st.wYear, st.wMonth, st.wDay));
    }
    case ControlKind::ListBox: {
      LRESULT i = SendMessageW(h, LB_GETCURSEL, 0, 0);
      // Positions count from 1 for the program, with 0 for no selection: the list box's index 2
      // reads as 3.
      return rt::Value(i == LB_ERR ? 0 : static_cast<int>(i) + 1);
    }
    case ControlKind::Picture:
      // A picture's value is its file name, kept in the definition rather than in the window.
      return rt::Value(c.def.caption);
    default:
      return rt::Value(window_text(h));
  }
}

void write(Window& w, Control& c, Property p, const rt::Value& v) {
  HWND h = c.native->hwnd;
  // Enabled and Caption work alike for all kinds; other properties are taken as the value, whose
  // meaning depends on the kind.
  if (p == Property::Enabled) {
    EnableWindow(h, v.logical());
    InvalidateRect(h, nullptr, FALSE);  // a caption the kit draws is greyed or not
    return;
  }
  if (p == Property::Caption) {
    set_caption(h, v.text());
    return;
  }
  switch (c.def.kind) {
    case ControlKind::CheckBox:
      SendMessageW(h, BM_SETCHECK, v.logical() ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::DatePicker: {
      SYSTEMTIME st = system_time_of(v.date());
      SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
      break;
    }
    case ControlKind::ListBox:
      // The reverse of read: 3 selects index 2, and 0 becomes -1, which clears the selection.
      SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(static_cast<int>(v.number()) - 1), 0);
      break;
    case ControlKind::Picture:
      // Stored before the call, because show_picture loads whatever file the definition names.
      c.def.caption = v.text();
      show_picture(w, c);
      break;
    default:
      set_caption(h, v.text());
      break;
  }
}

}  // namespace native
}  // namespace kit
