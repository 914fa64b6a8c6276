/*
 * Operates a program from outside, through window messages, and reads back what its windows show.
 * Windows are found by enumerating the process's top-level windows or a window's descendants and
 * testing each, mostly by a name kept as an atom in a window property. Messages whose pointers the
 * system does not carry between processes, such as those of grids, date pickers and status bars,
 * go through a RemoteBuffer in the program's own memory. Input is mostly posted, so its effect
 * comes later and wait_until polls for it.
 */
#include "tests/e2e/driver.h"

#include <commctrl.h>
#include <wincodec.h>

#include <cstdio>
#include <functional>

#include "platform/runtime/text.h"

namespace e2e {

namespace {

// The property holds a global atom, a number that means the same in every process of the session,
// so the name can be looked up from here. Empty when the property or the atom is missing.
std::string atom_property(HWND window, const wchar_t* property) {
  HANDLE atom = GetPropW(window, property);
  if (!atom) return std::string();
  wchar_t name[256] = {};
  if (!GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)), name, 256)) return std::string();
  return narrow(name);
}

using WindowTest = std::function<bool(HWND)>;

// Handed to match_window through its LPARAM. The test is only borrowed, so it must live until the
// enumeration returns, as it does in find_top and find_child.
struct Search {
  const WindowTest* match;
  DWORD process;  // 0: any; else only the process's visible top-level windows
  HWND found;
};

// Returning FALSE ends the enumeration, so the first match is kept; TRUE moves on to the next
// window.
BOOL CALLBACK match_window(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  if (search->process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !IsWindowVisible(window)) return TRUE;
  }
  if (!(*search->match)(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The first visible top-level window of the program that passes the test.
HWND find_top(const Program& program, const WindowTest& match) {
  Search search{&match, program.id(), nullptr};
  EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The first descendant of the window that passes the test.
HWND find_child(HWND parent, const WindowTest& match) {
  Search search{&match, 0, nullptr};
  EnumChildWindows(parent, match_window, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND find_top_window(const Program& program, std::string_view name) {
  return find_top(program, [&](HWND w) { return rt::same_name(kit_window_name(w), name); });
}

// Adds to the string behind param, and returns TRUE throughout so that no child is passed over.
BOOL CALLBACK collect_static(HWND window, LPARAM param) {
  wchar_t cls[64] = {};
  GetClassNameW(window, cls, 64);
  if (std::wstring(cls) == L"Static") {
    std::string t = text(window);
    if (!t.empty()) *reinterpret_cast<std::string*>(param) += t;
  }
  return TRUE;
}

// Tests before it sleeps, so a condition that already holds costs no wait. The condition may run
// many times and keeps its last result, which is how callers collect the handle they waited for.
template <typename Pred>
bool wait_until(DWORD timeout_ms, Pred pred) {
  DWORD start = GetTickCount();
  while (!pred()) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - start > timeout_ms) return false;
    Sleep(50);
  }
  return true;
}

LPARAM point(int x, int y) { return MAKELPARAM(x, y); }

}  // namespace

Program::Program(const std::wstring& exe, const std::wstring& dir, const std::wstring& args) {
  // Quoted so that a path with blanks stays one argument. CreateProcessW may write into the
  // command line, hence a string of its own and data() rather than c_str().
  std::wstring command = L"\"" + exe + L"\"";
  if (!args.empty()) command += L" " + args;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                      &m_info))
    m_info = PROCESS_INFORMATION{};
  else
    WaitForInputIdle(m_info.hProcess, 10000);
}

// A null process handle marks a start that failed, and there is nothing to close then.
// TerminateProcess returns before the process is gone, so a wait follows the kill.
Program::~Program() {
  if (!m_info.hProcess) return;
  if (running()) {
    TerminateProcess(m_info.hProcess, 99);
    WaitForSingleObject(m_info.hProcess, 5000);
  }
  CloseHandle(m_info.hThread);
  CloseHandle(m_info.hProcess);
}

bool Program::running() const {
  // A process handle is signalled once the process ends, so a wait of zero that times out means it
  // is still running.
  return m_info.hProcess && WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

// Gives -1 when the program never started or has not ended in time.
long Program::wait_exit(DWORD timeout_ms) {
  if (!m_info.hProcess || WaitForSingleObject(m_info.hProcess, timeout_ms) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(m_info.hProcess, &code);
  return static_cast<long>(code);
}

// True only if the program was still running and is really gone afterwards. The handles stay open,
// so wait_exit can still read the code 99.
bool Program::end_hard() {
  if (!running() || !TerminateProcess(m_info.hProcess, 99)) return false;
  return WaitForSingleObject(m_info.hProcess, 10000) == WAIT_OBJECT_0;
}

// The memory belongs to the other process, and its address means something only there: it may go
// into a message but must not be dereferenced here. The process handle is borrowed and has to
// outlive the buffer.
RemoteBuffer::RemoteBuffer(HANDLE process, size_t size)
    : m_process(process), m_address(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
  // MEM_RELEASE demands a size of 0 and frees the whole allocation.
  if (m_address) VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
}

bool RemoteBuffer::write(const void* data, size_t size, size_t offset) {
  return WriteProcessMemory(m_process, static_cast<char*>(m_address) + offset, data, size, nullptr);
}

bool RemoteBuffer::read(void* data, size_t size, size_t offset) const {
  return ReadProcessMemory(m_process, static_cast<char*>(m_address) + offset, data, size, nullptr);
}

std::wstring widen(std::string_view cp1256) {
  std::u16string w = rt::cp1256_to_utf16(cp1256);
  // wchar_t has 16 bits on Windows, so the units carry over one to one.
  return std::wstring(w.begin(), w.end());
}

std::string narrow(std::wstring_view utf16) {
  return rt::utf16_to_cp1256(std::u16string_view(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size()));
}

// Wine shows the Unix root as drive Z:, so "/tmp/a" becomes "Z:\tmp\a".
std::wstring wine_path(std::string_view unix_path) {
  std::wstring out = L"Z:";
  for (char c : unix_path) out += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return out;
}

std::string kit_window_name(HWND window) { return atom_property(window, L"KitWindow"); }
std::string kit_control_name(HWND control) { return atom_property(control, L"KitName"); }

// Null on a timeout; otherwise the window seen by the last poll.
HWND wait_window(const Program& program, std::string_view name, DWORD timeout_ms) {
  HWND found = nullptr;
  wait_until(timeout_ms, [&] { return (found = find_top_window(program, name)) != nullptr; });
  return found;
}

bool wait_window_gone(const Program& program, std::string_view name, DWORD timeout_ms) {
  return wait_until(timeout_ms, [&] { return find_top_window(program, name) == nullptr; });
}

// Looks at every depth below the window, and at hidden controls too.
HWND control(HWND window, std::string_view name) {
  return find_child(window, [&](HWND c) { return rt::same_name(kit_control_name(c), name); });
}

std::string text(HWND window) {
  // WM_GETTEXT is sent directly because GetWindowTextW does not fetch a control's text from
  // another process. The reported length can be larger than the text, so the buffer is cut at the
  // first zero afterwards.
  int length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(wcslen(buffer.c_str()));
  return narrow(buffer);
}

void set_text(HWND window, std::string_view cp1256) {
  std::wstring w = widen(cp1256);
  // The system copies the string of WM_SETTEXT across processes, so no RemoteBuffer is needed.
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(w.c_str()));
}

// Tells the parent what the button itself would report. Posted, so it returns at once even if the
// handler opens a modal box.
void click(HWND button) {
  PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

// Like click, but returns only when the handler is done or 20 seconds are over; which of the two
// it was is not reported.
void press(HWND button) {
  // bounded: a handler that fails shows a stop box, which would hold a plain send
  DWORD_PTR result = 0;
  SendMessageTimeoutW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                      reinterpret_cast<LPARAM>(button), SMTO_NORMAL, 20000, &result);
}

void command(HWND window, int id) { PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void set_check(HWND check_box, bool on) { SendMessageW(check_box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
bool checked(HWND check_box) { return SendMessageW(check_box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Items count from 1 here and from 0 in the list box: item 3 selects index 2, and item 0 sends -1,
// which clears the selection.
void select_item(HWND list_box, int item) { SendMessageW(list_box, LB_SETCURSEL, item - 1, 0); }
// No selection is reported as -1, so it comes out as 0.
int selected_item(HWND list_box) { return static_cast<int>(SendMessageW(list_box, LB_GETCURSEL, 0, 0)) + 1; }

bool set_date(const Program& program, HWND picker, Day day) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(day.year);
  st.wMonth = static_cast<WORD>(day.month);
  st.wDay = static_cast<WORD>(day.day);
  // The picker reads the SYSTEMTIME through the pointer in the message, so the structure must lie
  // in the picker's own process.
  RemoteBuffer buffer(program.handle(), sizeof st);
  if (!buffer.write(&st, sizeof st)) return false;
  return SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(buffer.address())) != 0;
}

Day date_of(const Program& program, HWND picker) {
  // Starts as zeros, so a failed read yields the day 0, 0, 0.
  SYSTEMTIME st{};
  RemoteBuffer buffer(program.handle(), sizeof st);
  SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(buffer.address()));
  buffer.read(&st, sizeof st);
  return Day{st.wYear, st.wMonth, st.wDay};
}

int grid_rows(HWND grid) { return static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); }

int grid_selected_row(HWND grid) {
  // A start of -1 searches from the first row. Rows count from 0, and -1 comes back when none is
  // selected.
  return static_cast<int>(SendMessageW(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::string grid_cell(const Program& program, HWND grid, int row, int column) {
  constexpr int kChars = 1024;
  // One block holds both the item and, right behind it, room for its text.
  RemoteBuffer buffer(program.handle(), sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.cchTextMax = kChars;
  // The grid follows this pointer, so it must be the remote address just past the item, not a
  // local one.
  item.pszText = reinterpret_cast<LPWSTR>(static_cast<char*>(buffer.address()) + sizeof(LVITEMW));
  buffer.write(&item, sizeof item);
  SendMessageW(grid, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(buffer.address()));
  std::wstring out(kChars, L'\0');
  buffer.read(out.data(), kChars * sizeof(wchar_t), sizeof(LVITEMW));
  out.resize(wcsnlen(out.c_str(), kChars));
  return narrow(out);
}

std::vector<std::string> grid_row(const Program& program, HWND grid, int row, int columns) {
  std::vector<std::string> cells;
  for (int c = 0; c < columns; ++c) cells.push_back(grid_cell(program, grid, row, c));
  return cells;
}

namespace {
// LVM_GETSUBITEMRECT takes its question in the same RECT it answers in: top carries the column and
// left the wanted part, so the structure is written first and read back after.
bool cell_rect(const Program& program, HWND grid, int row, int column, RECT& rect) {
  RemoteBuffer buffer(program.handle(), sizeof(RECT));
  RECT request{};
  request.top = column;
  // The label part keeps column 0 to its own cell; the bounds of column 0 would span the whole
  // row.
  request.left = LVIR_LABEL;
  buffer.write(&request, sizeof request);
  if (!SendMessageW(grid, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(buffer.address()))) return false;
  return buffer.read(&rect, sizeof rect);
}

// The in-place editor the grid opens over a cell: its child EDIT window.
HWND cell_editor(HWND grid) { return FindWindowExW(grid, nullptr, L"Edit", nullptr); }
}  // namespace

bool grid_click_row(const Program& program, HWND grid, int row) {
  RECT rect{};
  if (!cell_rect(program, grid, row, 0, rect)) return false;
  LPARAM at = point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  // Both are posted: a list view can wait inside its button-down handling for the button to come
  // up, so a sent message might not return before the second one is on its way.
  PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(grid, WM_LBUTTONUP, 0, at);
  return wait_until(5000, [&] { return grid_selected_row(grid) == row; });
}

bool grid_edit_cell(const Program& program, HWND grid, int row, int column, std::string_view cp1256, bool confirm) {
  // A double-click that lands while the grid is still being laid out opens
  // nothing; a user then double-clicks again (at most three tries).
  HWND editor = nullptr;
  for (int attempt = 0; attempt < 3 && !editor; ++attempt) {
    // A row scrolled out of sight has its rectangle outside the client area, where the
    // double-click would miss it.
    SendMessageW(grid, LVM_ENSUREVISIBLE, row, FALSE);
    RECT rect{};
    if (!cell_rect(program, grid, row, column, rect)) return false;
    LPARAM at = point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageW(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageW(grid, WM_LBUTTONUP, 0, at);
    wait_until(4000, [&] { return (editor = cell_editor(grid)) != nullptr && IsWindowVisible(editor); });
  }
  if (!editor) return false;
  set_text(editor, cp1256);
  key(editor, confirm ? VK_RETURN : VK_ESCAPE);
  // the editor closes once the text is written (or dropped) and the grid re-read
  bool closed = wait_until(5000, [&] { return !IsWindow(editor) || !IsWindowVisible(editor); });
  // WM_NULL does nothing, but it is answered only when the grid's thread takes messages again,
  // after the work it was busy with. The result is not used: the return value speaks of the editor
  // alone.
  DWORD_PTR result = 0;
  SendMessageTimeoutW(grid, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
  return closed;
}

void key(HWND window, WORD virtual_key) {
  UINT scan = MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC);
  // The low word is the repeat count and bits 16-23 the scan code; key-up also sets bits 30 and
  // 31. For Enter, scan code 0x1C, that makes 0x1C0001 down and 0xC01C0001 up.
  PostMessageW(window, WM_KEYDOWN, virtual_key, 1 | (scan << 16));
  if (virtual_key == VK_RETURN) PostMessageW(window, WM_CHAR, L'\r', 1 | (scan << 16));
  if (virtual_key == VK_ESCAPE) PostMessageW(window, WM_CHAR, 0x1B, 1 | (scan << 16));
  PostMessageW(window, WM_KEYUP, virtual_key, 1 | (scan << 16) | 0xC0000000);
}

int status_parts(HWND bar) { return static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0)); }

std::string status_text(const Program& program, HWND bar, int part) {
  constexpr int kChars = 512;
  RemoteBuffer buffer(program.handle(), kChars * sizeof(wchar_t));
  // SB_GETTEXTW takes no buffer size, so the length, in the low word, is asked for first. A text
  // of 512 characters or more would leave no room for its final zero and is given as empty.
  LRESULT info = SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0);
  if (LOWORD(info) >= kChars) return std::string();
  SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(buffer.address()));
  std::wstring out(kChars, L'\0');
  buffer.read(out.data(), kChars * sizeof(wchar_t));
  out.resize(wcsnlen(out.c_str(), kChars));
  return narrow(out);
}

int tool_buttons(HWND bar) { return static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0)); }

// #32770 is the system's dialog class, which message boxes use. The title must match exactly, case
// included.
HWND wait_box(const Program& program, std::string_view title, DWORD timeout_ms) {
  std::wstring wanted = widen(title);
  auto is_box = [&](HWND w) {
    wchar_t cls[64] = {}, caption[512] = {};
    GetClassNameW(w, cls, 64);
    GetWindowTextW(w, caption, 512);
    return std::wstring(cls) == L"#32770" && wanted == caption;
  };
  HWND found = nullptr;
  wait_until(timeout_ms, [&] { return (found = find_top(program, is_box)) != nullptr; });
  return found;
}

// The texts follow one another in enumeration order with nothing between them.
std::string box_text(HWND box) {
  std::string out;
  EnumChildWindows(box, collect_static, reinterpret_cast<LPARAM>(&out));
  return out;
}

// Posts the command an OK button would give, then waits up to 10 seconds for the box to go; a box
// that stays is not reported.
void answer_box(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  wait_until(10000, [&] { return !IsWindow(box); });
}

LONG ex_style(HWND window) { return GetWindowLongW(window, GWL_EXSTYLE); }
LONG style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

namespace {

// Releases a COM interface at the end of its scope.
template <class T>
struct Com {
  // Filled through its address by the call that creates the interface. It stays null if that call
  // fails or is never reached, and nothing is released then.
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
};

// 24-bit pixels, top row first, as a PNG file (the system's imaging codecs).
bool write_png(const std::wstring& path, int width, int height, int stride, std::string& pixels) {
  // Success includes the case where COM was already initialised on this thread; each success needs
  // its own CoUninitialize, a failure none.
  bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  bool ok = false;
  {
    // The inner block releases these, last declared first, before CoUninitialize runs; releasing
    // an interface after that would be too late.
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The chain stops at the first failure, and its order is the codec's: initialise, describe,
    // write, then commit the frame before the encoder. SetPixelFormat may put another format in
    // place of the one asked for, so it is compared afterwards, as the pixels are not converted.
    ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(&factory.p))) &&
         SUCCEEDED(factory->CreateStream(&stream.p)) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.p)) &&
         SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame.p, &options.p)) && SUCCEEDED(frame->Initialize(options.p)) &&
         SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
         SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(stride),
                                      static_cast<UINT>(pixels.size()), reinterpret_cast<BYTE*>(pixels.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  }
  if (com) CoUninitialize();
  return ok;
}

}  // namespace

bool screenshot(const std::wstring& png_path) {
  HDC screen = GetDC(nullptr);
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A negative height asks for the top row first, the order write_png expects; a positive one
  // would turn the picture upside down.
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 1366 needs 4098 bytes and takes
  // 4100.
  int stride = (width * 3 + 3) & ~3;
  std::string pixels(static_cast<size_t>(stride) * height, '\0');
  GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
  // The former bitmap goes back first, because one still selected into a device context cannot be
  // deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return write_png(png_path, width, height, stride, pixels);
}

void settle(DWORD ms) { Sleep(ms); }

}  // namespace e2e
