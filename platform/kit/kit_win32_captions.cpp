// Win32 backend: captions measured, wrapped and drawn as shaped text. Arabic
// letters take their joined forms when drawn, so a caption is measured the
// way it is drawn: both go through Uniscribe's string analysis, never
// through the unshaped extents that some systems' DrawText uses to wrap and
// place text.
#include <usp10.h>

#include <algorithm>
#include <cstdint>

#include "platform/kit/kit_captions.h"
#include "platform/kit/kit_win32.h"

namespace kit {

namespace {

// One line of text analysed for drawing on a device context; empty texts
// have no analysis and are drawn as nothing.
class ShapedLine {
 public:
  ShapedLine(HDC dc, std::wstring_view text) {
    if (text.empty()) return;
    int length = static_cast<int>(text.size());
    if (FAILED(ScriptStringAnalyse(dc, text.data(), length, length * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK, 0,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, &m_analysis)))
      m_analysis = nullptr;
  }
  ~ShapedLine() {
    if (m_analysis) ScriptStringFree(&m_analysis);
  }
  ShapedLine(const ShapedLine&) = delete;
  ShapedLine& operator=(const ShapedLine&) = delete;

  int width() const {
    if (!m_analysis) return 0;
    const SIZE* size = ScriptString_pSize(m_analysis);
    return size ? static_cast<int>(size->cx) : 0;
  }
  void draw(int x, int y, const RECT& clip) const {
    if (m_analysis) ScriptStringOut(m_analysis, x, y, ETO_CLIPPED, &clip, 0, 0, FALSE);
  }

 private:
  SCRIPT_STRING_ANALYSIS m_analysis = nullptr;
};

bool is_line_end(wchar_t c) { return c == L'\r' || c == L'\n'; }

// The paragraphs of a text: CR LF, CR and LF each end one.
std::vector<std::wstring_view> paragraphs(std::wstring_view text) {
  std::vector<std::wstring_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !is_line_end(text[i])) continue;
    out.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') ++i;
    start = i + 1;
  }
  return out;
}

// The end of the word after pos (blanks before it included).
size_t word_end(std::wstring_view p, size_t pos) {
  size_t begin = p.find_first_not_of(L' ', pos);
  if (begin == std::wstring_view::npos) return p.size();
  size_t end = p.find(L' ', begin);
  return end == std::wstring_view::npos ? p.size() : end;
}

}  // namespace

int line_height(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  return static_cast<int>(tm.tmHeight);
}

int shaped_width(HDC dc, std::wstring_view text) { return ShapedLine(dc, text).width(); }

// Word wrap as a label does it: a line ends before the word that would pass
// the width, the blanks at the break are dropped, and a word wider than the
// width stands on a line of its own (and is cut there).
std::vector<std::wstring> wrap_caption(HDC dc, std::wstring_view text, int width) {
  std::vector<std::wstring> lines;
  for (std::wstring_view p : paragraphs(text)) {
    size_t start = 0;
    for (;;) {
      size_t fitted = word_end(p, start);  // the first word always stays
      while (fitted < p.size()) {
        size_t next = word_end(p, fitted);
        if (next == p.size() && p.find_first_not_of(L' ', fitted) == std::wstring_view::npos) {
          fitted = next;  // only blanks are left
          break;
        }
        if (shaped_width(dc, p.substr(start, next - start)) > width) break;
        fitted = next;
      }
      std::wstring_view line = p.substr(start, fitted - start);
      size_t last = line.find_last_not_of(L' ');
      lines.emplace_back(last == std::wstring_view::npos ? std::wstring_view() : line.substr(0, last + 1));
      if (fitted >= p.size()) break;
      start = p.find_first_not_of(L' ', fitted);
      if (start == std::wstring_view::npos) break;
    }
  }
  return lines;
}

void draw_label_caption(HDC dc, std::wstring_view text, const RECT& r) {
  int height = line_height(dc);
  int y = r.top;
  for (const std::wstring& line : wrap_caption(dc, text, r.right - r.left)) {
    if (y >= r.bottom) break;
    ShapedLine(dc, line).draw(r.left, y, r);
    y += height;
  }
}

void draw_centred_caption(HDC dc, std::wstring_view text, const RECT& r) {
  ShapedLine line(dc, text);
  int x = r.left + (r.right - r.left - line.width()) / 2;
  int y = r.top + (r.bottom - r.top - line_height(dc)) / 2;
  line.draw(x, y, r);
}

RECT draw_left_caption(HDC dc, std::wstring_view text, const RECT& r) {
  ShapedLine line(dc, text);
  int height = line_height(dc);
  int y = r.top + (r.bottom - r.top - height) / 2;
  line.draw(r.left, y, r);
  return RECT{r.left, y, std::min<LONG>(r.right, r.left + line.width()), y + height};
}

// Cut at its end with "..." where it does not fit, as a list view cuts its
// cells, but by the shaped width.
std::wstring fitted_cell_text(HDC dc, const std::wstring& text, int width) {
  if (shaped_width(dc, text) <= width) return text;
  const std::wstring dots = L"...";
  size_t low = 0, high = text.size();  // low fits, high does not
  while (high - low > 1) {
    size_t mid = (low + high) / 2;
    if (shaped_width(dc, text.substr(0, mid) + dots) <= width) low = mid;
    else high = mid;
  }
  return text.substr(0, low) + dots;
}

namespace {

// A control's device context with its font selected.
class ControlDc {
 public:
  explicit ControlDc(HWND h) : m_hwnd(h), m_dc(GetDC(h)) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
    m_old = font ? SelectObject(m_dc, font) : nullptr;
  }
  ~ControlDc() {
    if (m_old) SelectObject(m_dc, m_old);
    ReleaseDC(m_hwnd, m_dc);
  }
  ControlDc(const ControlDc&) = delete;
  ControlDc& operator=(const ControlDc&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HWND m_hwnd;
  HDC m_dc;
  HGDIOBJ m_old;
};

// One line of text in a room of the given size.
CaptionRoom one_line(HDC dc, const std::string& control, const std::string& text, int width, int height) {
  return {control, text, shaped_width(dc, wide(text)), width, line_height(dc), height};
}

void add_rooms(Control& c, std::vector<CaptionRoom>& out) {
  HWND h = c.native ? c.native->hwnd : nullptr;
  if (!h) return;
  ControlDc cdc(h);
  HDC dc = cdc.dc();
  RECT client{};
  GetClientRect(h, &client);
  const std::string& name = c.def.name;
  const std::string caption = window_text(h);
  switch (c.def.kind) {
    case ControlKind::Label: {
      CaptionRoom room{name, caption, 0, client.right, 0, client.bottom};
      std::vector<std::wstring> lines = wrap_caption(dc, wide(caption), client.right);
      for (const std::wstring& line : lines) room.needed_width = std::max(room.needed_width, shaped_width(dc, line));
      room.needed_height = static_cast<int>(lines.size()) * line_height(dc);
      out.push_back(room);
      break;
    }
    case ControlKind::Button:  // inside the push button's frame
      out.push_back(one_line(dc, name, caption, client.right - 4, client.bottom - 4));
      break;
    case ControlKind::CheckBox:
      out.push_back(one_line(dc, name, caption, client.right - check_box_text_offset(dc), client.bottom));
      break;
    case ControlKind::ListBox: {
      // an item is drawn one pixel in from each side
      int item_height = static_cast<int>(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0));
      for (const std::string& item : c.def.items)
        out.push_back(one_line(dc, name, item, client.right - 2, item_height));
      break;
    }
    case ControlKind::Grid: {
      // a header item keeps three edges' width free on each side
      HWND header = reinterpret_cast<HWND>(SendMessageW(h, LVM_GETHEADER, 0, 0));
      int margin = 6 * GetSystemMetrics(SM_CXEDGE);
      for (size_t i = 0; i < c.def.columns.size(); ++i) {
        RECT r{};
        if (header) SendMessageW(header, HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
        out.push_back(one_line(dc, name, c.def.columns[i].header, r.right - r.left - margin, r.bottom - r.top));
      }
      break;
    }
    default: break;
  }
}

// A white 32-bit bitmap selected into a memory device context.
class InkBitmap {
 public:
  InkBitmap(int width, int height) : m_width(width), m_height(height), m_dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    m_bitmap.reset(CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0));
    m_old = SelectObject(m_dc, m_bitmap.get());
    std::fill(m_bits, m_bits + width * height, 0xFFFFFFu);
  }
  ~InkBitmap() {
    SelectObject(m_dc, m_old);
    DeleteDC(m_dc);
  }
  InkBitmap(const InkBitmap&) = delete;
  InkBitmap& operator=(const InkBitmap&) = delete;
  HDC dc() const { return m_dc; }
  std::vector<std::string> rows() const {
    GdiFlush();
    std::vector<std::string> out(m_height, std::string(m_width, '.'));
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x)
        if ((m_bits[y * m_width + x] & 0xFFFFFFu) != 0xFFFFFFu) out[y][x] = '#';
    return out;
  }

 private:
  int m_width, m_height;
  HDC m_dc;
  GdiOwner<HBITMAP> m_bitmap;
  uint32_t* m_bits = nullptr;
  HGDIOBJ m_old = nullptr;
};

}  // namespace

std::vector<std::string> caption_ink(std::string_view window, std::string_view control, std::string_view text) {
  WindowRef w = window_named(window);
  Control& c = control_named(*w, control);
  HWND h = c.native ? c.native->hwnd : nullptr;
  RECT client{};
  if (!h || !GetClientRect(h, &client) || client.right <= 0 || client.bottom <= 0) return {};
  InkBitmap ink(client.right, client.bottom);
  HDC dc = ink.dc();
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  std::wstring t = wide(text);
  bool drawn = true;
  switch (c.def.kind) {
    case ControlKind::Label: draw_label_caption(dc, t, client); break;
    case ControlKind::Button: draw_centred_caption(dc, t, client); break;
    case ControlKind::CheckBox: {
      RECT room = client;
      room.left += check_box_text_offset(dc);
      draw_left_caption(dc, t, room);
      break;
    }
    default: drawn = false; break;
  }
  if (old) SelectObject(dc, old);
  return drawn ? ink.rows() : std::vector<std::string>();
}

std::vector<CaptionRoom> caption_rooms(std::string_view window) {
  std::vector<CaptionRoom> out;
  WindowRef w = window_named(window);
  for (auto& c : w->controls) add_rooms(*c, out);
  return out;
}

}  // namespace kit
