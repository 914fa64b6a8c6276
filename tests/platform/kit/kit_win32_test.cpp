// The window kit's Win32 backend under Wine: real windows and controls,
// driven from a second thread the way the end-to-end driver drives a program
// (windows and controls found by their kit names, messages sent and posted).
// The program's end is watched through the end hook, and once in a separate
// process through its exit code.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace {

namespace fs = std::filesystem;

// --- a small driver, as a separate program would use it

std::wstring wide(std::string_view cp1256) {
  // wchar_t is 16 bits on Windows, so copying the UTF-16 units one by one keeps the text
  // unchanged.
  std::u16string u = rt::cp1256_to_utf16(cp1256);
  return std::wstring(u.begin(), u.end());
}
// Expected strings take the same path through rt::ar as the captions in the window definitions, so
// both sides of a comparison have been through the same conversion.
std::wstring wide8(std::u8string_view utf8) { return wide(rt::ar(utf8)); }

// The property's value is not a pointer but a global atom, and the atom's text is the name. A
// window without the property gives an empty string, which matches none of the names searched for
// here.
std::wstring atom_name(HWND h, const wchar_t* property) {
  HANDLE atom = GetPropW(h, property);
  if (!atom) return L"";
  wchar_t buf[256];
  UINT n = GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)), buf, 256);
  return std::wstring(buf, n);
}

std::wstring class_of(HWND h) {
  wchar_t buf[128];
  int n = GetClassNameW(h, buf, 128);
  return std::wstring(buf, static_cast<size_t>(n));
}

// For a window of this process GetWindowTextW sends WM_GETTEXT, so a call from the driver thread
// waits until the GUI thread answers. Text beyond 1023 characters is cut.
std::wstring text_of(HWND h) {
  wchar_t buf[1024];
  int n = GetWindowTextW(h, buf, 1024);
  return std::wstring(buf, static_cast<size_t>(n));
}

// Ends the whole process with code 3 instead of recording a test failure: the test's own thread
// sits in kit::activate, so the join after it would never be reached. Callers need no check
// afterwards, since this does not return.
[[noreturn]] void driver_fails(const std::string& what) {
  std::fprintf(stderr, "driver: %s\n", what.c_str());
  std::fflush(stderr);
  ExitProcess(3);  // nobody would ever answer the windows still open
}

// Polls every 20 ms and counts only the sleeps, not the time the condition itself takes. With ms =
// 4000 that is 200 tries and a last one after the final sleep, whose answer is the result. The
// condition may also store what it found, as need_top does.
bool wait_until(const std::function<bool()>& done, int ms = 15000) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    Sleep(20);
  }
  return done();
}

// Cuts each unit down to one char, which is enough for the ASCII kit names put into failure
// messages.
std::string narrow_name(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// Travels through the enumeration's LPARAM: the name goes in, and the matching window comes back
// in found, which stays null when nothing matches.
struct NameSearch {
  std::wstring name;
  HWND found;
};

// Takes only visible windows, so need_top waits until a window is shown, and find_top gives null
// again once it is hidden or destroyed. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK match_top(HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<NameSearch*>(p);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == GetCurrentProcessId() && IsWindowVisible(h) && atom_name(h, L"KitWindow") == s.name) {
    s.found = h;
    return FALSE;
  }
  return TRUE;
}

// Unlike match_top this asks neither for the process nor for visibility, because the search
// already starts inside one known window.
BOOL CALLBACK match_control(HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<NameSearch*>(p);
  if (atom_name(h, L"KitName") == s.name) {
    s.found = h;
    return FALSE;
  }
  return TRUE;
}

// The search record may live on the stack, because EnumWindows makes all its callbacks before it
// returns.
HWND find_top(const std::wstring& name) {
  NameSearch s{name, nullptr};
  EnumWindows(match_top, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// A message box of this process that has its title: other test programs run
// beside this one on the same display and show boxes of their own.
BOOL CALLBACK match_own_box(HWND h, LPARAM param) {
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  wchar_t cls[16] = {};
  GetClassNameW(h, cls, 16);
  // #32770 is the class Windows gives its dialogs, message boxes included. A box whose title is
  // still empty is passed over, so the caller can read the title as soon as it has the handle.
  if (owner != GetCurrentProcessId() || std::wstring(cls) != L"#32770" || GetWindowTextLengthW(h) == 0)
    return TRUE;
  *reinterpret_cast<HWND*>(param) = h;
  return FALSE;
}

HWND find_own_box() {
  HWND found = nullptr;
  EnumWindows(match_own_box, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Waits up to 15 seconds, which covers the driver thread starting before the window has been
// defined or shown.
HWND need_top(const std::wstring& name) {
  HWND h = nullptr;
  if (!wait_until([&] { return (h = find_top(name)) != nullptr; })) driver_fails("no window " + narrow_name(name));
  return h;
}

HWND find_control(HWND top, const std::wstring& name) {
  NameSearch s{name, nullptr};
  EnumChildWindows(top, match_control, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Does not wait: the controls must exist by the time their window is visible, so call need_top
// first.
HWND need_control(HWND top, const std::wstring& name) {
  HWND h = find_control(top, name);
  if (!h) driver_fails("no control " + narrow_name(name));
  return h;
}

// A click as a user's: the button tells its window.
void post_click(HWND button) {
  // Posted, not sent: a click handler may open a message box or a modal window and not return
  // until it closes. A sent message would hold the driver thread all that time, and the driver is
  // the one who has to answer the box.
  PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

void post_key(HWND h, WPARAM key) {
  // The lParam of 1 is a repeat count of one. In the release message bits 30 and 31 are set as
  // well, which mark a key that was down and is now going up.
  PostMessageW(h, WM_KEYDOWN, key, 1);
  PostMessageW(h, WM_KEYUP, key, 0xC0000001);
}

// Waits until the GUI thread has handled everything posted so far.
void settle(HWND h) { SendMessageW(h, WM_NULL, 0, 0); }

// The list view writes straight into buf, which works because the driver is a thread of the same
// process. The buffer starts zeroed, so a cell that yields nothing reads as an empty string. Rows
// and columns count from 0.
std::wstring grid_cell(HWND grid, int row, int column) {
  wchar_t buf[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buf;
  item.cchTextMax = 256;
  SendMessageW(grid, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buf;
}

// Starting at -1 makes the search include row 0. The result is -1 when no row is selected.
int grid_selected(HWND grid) {
  return static_cast<int>(SendMessageW(grid, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Double-clicks the cell, types into the editor that opens, confirms or cancels.
void edit_cell(HWND grid, int row, int column, const std::wstring& text, bool confirm) {
  // A user whose double-click lands while the window is still being laid
  // out (a slow first start) double-clicks again: at most three tries.
  HWND editor = nullptr;
  for (int attempt = 0; attempt < 3 && !editor; ++attempt) {
    RECT r{};
    // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top holds the column and left
    // the part wanted. For column 0 LVIR_BOUNDS would give the whole row, so LVIR_LABEL is needed
    // to hit the middle of the first cell.
    r.top = column;
    r.left = LVIR_LABEL;
    settle(grid);
    if (!SendMessageW(grid, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)))
      driver_fails("no cell rectangle");
    PostMessageW(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    wait_until(
        [&] { return (editor = FindWindowExW(grid, nullptr, L"Edit", nullptr)) != nullptr && IsWindowVisible(editor); },
        4000);
  }
  if (!editor) driver_fails("no cell editor");
  if (atom_name(editor, L"KitName") != L"celledit") driver_fails("the cell editor has no kit name");
  // WM_SETTEXT replaces whatever the editor was filled with, so the new text is not added to the
  // old cell content.
  SendMessageW(editor, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  post_key(editor, confirm ? VK_RETURN : VK_ESCAPE);
  // The editor's window being destroyed is the sign that the edit has ended, whether by Enter or
  // by Escape.
  if (!wait_until([&] { return !IsWindow(editor); })) driver_fails("the cell editor stays");
  settle(grid);
}

// The whole screen as a 24-bit BMP file (to be looked at), once every
// window has painted what it shows.
BOOL CALLBACK paint_now(HWND h, LPARAM) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  // RDW_UPDATENOW has the windows painted before the call returns, so the pixels are on the screen
  // when screenshot copies them. Windows of other processes are left alone.
  if (pid == GetCurrentProcessId() && IsWindowVisible(h))
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return TRUE;
}

void screenshot(const fs::path& file) {
  EnumWindows(paint_now, 0);
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // A positive height makes the bitmap bottom-up, the row order a BMP file uses, so the memory can
  // be written out as it is.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
  // GDI may hold drawing calls back in a batch. Without the flush the bits could be read before
  // the copy has reached them.
  GdiFlush();
  // Each row of a DIB is padded to a multiple of four bytes: a width of 1366 needs 4098 bytes and
  // takes 4100, while 800 needs 2400 and takes no padding.
  DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) & ~3u);
  DWORD size = stride * static_cast<DWORD>(h);
  // 0x4D42 is stored low byte first and so reads "BM" in the file. The last field is where the
  // pixels start, right behind the two headers.
  BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0, 0,
                      sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), size);
  // A bitmap cannot be deleted while it is selected into a device context, so the old object goes
  // back first.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

// A small bitmap file: a tool bar picture.
void write_bitmap(const fs::path& file, COLORREF colour) {
  // A side of 16 makes rows of 48 bytes, already a multiple of four, so the pixel array needs no
  // padding. A width such as 15 would.
  constexpr int kSide = 16;
  BITMAPINFOHEADER ih{sizeof(BITMAPINFOHEADER), kSide, kSide, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<unsigned char> pixels(kSide * kSide * 3);
  for (size_t i = 0; i < pixels.size(); i += 3) {
    // A 24-bit bitmap stores blue first, then green, then red.
    pixels[i] = GetBValue(colour);
    pixels[i + 1] = GetGValue(colour);
    pixels[i + 2] = GetRValue(colour);
  }
  BITMAPFILEHEADER fh{0x4D42, static_cast<DWORD>(sizeof fh + sizeof ih + pixels.size()), 0, 0,
                      sizeof fh + sizeof ih};
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
}

// --- what the program's handlers saw (written on the GUI thread only)

std::vector<std::string>& events() {
  // The log outlives a single test, which is why SetUp clears it. It needs no lock: the GUI thread
  // is the test's own thread, so the handlers and the later checks run on the same one.
  static std::vector<std::string> log;
  return log;
}
void note(const std::string& s) { events().push_back(s); }

// Filled by T_SAVE and compared after the program's end. The -1 in list1 and grid tells a value
// never stored from 0, which for the list means that nothing is selected.
struct Seen {
  std::string text1, edit1, label;
  bool check1 = false;
  double list1 = -1;
  rt::Date date1;
  double grid = -1;
  std::string title;
} seen;

// Passes every record but those whose LETTYPE is 2.
struct TypeFilter : rt::Block {
  // Looks at the current record of the selected work area and ignores the arguments, so the result
  // follows wherever the table is positioned.
  rt::Value eval(const rt::ValueList&) override { return rt::Value(table::field_get("LETTYPE").number() != 2); }
  std::string source() const override { return "LETTYPE <> 2"; }
};

const kit::Font kArial{"Arial", 14};

void define_main() {
  kit::define_window({.name = "win1", .title = rt::ar(u8"برنامج الارشيف (سجل الخطابات)"), .place = {0, 0, 800, 600},
                      .background = kit::Color{64, 128, 128}, .icon = "ZYRTICON", .init_event = "T_OPEN",
                      .release_event = "T_CLOSE"});
  // The same three entries go into both the context menu and the main menu, and the driver picks
  // commands by offset from kMenuCommandBase: 0 for the new letter and 5 for the exit. Counted
  // with the separators, 5 is the last of the six entries, so a change to this list means checking
  // those offsets too.
  std::vector<kit::MenuItem> items = {
      {rt::ar(u8"تسجيل خطاب جديد"), "T_NEW"}, kit::separator(), {rt::ar(u8"  خروج من البرنامج"), "T_EXIT"}};
  kit::define_context_menu("win1", items);
  kit::define_main_menu("win1", {{rt::ar(u8"ملف"), items}});
  // The names are given here in mixed case and looked up as "win1" and "statusbar", so this also
  // covers the folding of case. The last number of an item is its width; the first item has 0 and
  // is expected to take the space the others leave.
  kit::define_status_bar("Win1", "StatusBar",
                         {{kit::StatusKind::Text, "STATUSITEM", rt::ar(u8"تم التطوير"), 0},
                          {kit::StatusKind::NumLock, "", "", 95},
                          {kit::StatusKind::CapsLock, "", "", 100},
                          {kit::StatusKind::Insert, "", "", 75},
                          {kit::StatusKind::Clock, "", "", 70},
                          {kit::StatusKind::Text, "STATUSITEM", "2026/12/21", 100}});
  // SetUp writes kit_tool.bmp but no missing.bmp. The test still expects two buttons, so a button
  // must survive the absence of its picture.
  kit::define_tool_bar({.window = "win1", .name = "Toolbar1", .font = {"arial", 18},
                        .buttons = {{"toolbarbtn1", rt::ar(u8"تسجيل"), "kit_tool.bmp", rt::ar(u8"تسجيل بيانات"), "T_NEW"},
                                    {"toolbarbtn3", rt::ar(u8"خروج"), "missing.bmp", "", "T_EXIT"}}});
  kit::method("win1", "", "Maximize");
}

void define_sub() {
  kit::define_window({.name = "winsub", .title = rt::ar(u8"تسجيل خطاب جديد"), .place = {10, 10, 750, 560}, .modal = true,
                      .system_menu = false, .minimize_box = false, .maximize_box = false, .sizable = false,
                      .background = kit::Color{236, 233, 216}, .icon = "ZYRTICON", .init_event = "T_SUBOPEN",
                      .release_event = "T_SUBCLOSE"});
  using K = kit::ControlKind;
  // The definition comes in by value, so the window name and the font can be filled in on the
  // copy. Pictures show no text and get no font.
  auto control = [](kit::ControlDef d) {
    d.window = "winsub";
    if (d.kind != K::Picture) d.font = kArial;
    kit::define_control(d);
  };
  control({.name = "image1", .kind = K::Picture, .place = {0, 0, 800, 600}, .caption = "back.jpg"});
  control({.name = "lbl1", .kind = K::Label, .place = {544, 20, 170, 30}, .caption = rt::ar(u8"رقم الخطاب"),
           .foreground = kit::kBlack, .background = kit::Color{236, 233, 216}, .transparent = true});
  control({.name = "lbl2", .kind = K::Label, .place = {544, 60, 170, 30}, .caption = rt::ar(u8"الموضوع بشأن"),
           .foreground = kit::kBlack, .background = kit::kWhite});
  control({.name = "text1", .kind = K::TextBox, .place = {336, 20, 200, 30}, .foreground = kit::kBlack,
           .background = kit::kWhite});
  control({.name = "edit1", .kind = K::EditBox, .place = {116, 60, 420, 60}, .foreground = kit::kBlack,
           .background = kit::kWhite});
  control({.name = "check1", .kind = K::CheckBox, .place = {544, 130, 180, 30}, .caption = rt::ar(u8"السيد رئيس الشركة"),
           .foreground = kit::kBlack, .background = kit::Color{164, 247, 185}});
  // The height of 40 given here is not what the control ends up with: the test of set values
  // expects 24 pixels.
  control({.name = "datepicker1", .kind = K::DatePicker, .place = {394, 130, 140, 40}, .foreground = kit::kBlack,
           .background = kit::kWhite});
  // The kit counts the selection from 1, the list box itself from 0. The driver selects index 1
  // and the handler reads 2; a Value of 0 means no selection.
  control({.name = "list1", .kind = K::ListBox, .place = {336, 170, 200, 50},
           .items = {rt::ar(u8"خطاب وارد إلى الفرع"), rt::ar(u8"خطاب صادر من الفرع ")}, .selected = 1});
  control({.name = "btnsave", .kind = K::Button, .place = {366, 480, 170, 30}, .caption = rt::ar(u8"حفظ الخطاب وتسجيله"),
           .click_event = "T_SAVE"});
  control({.name = "btnback", .kind = K::Button, .place = {170, 480, 170, 30}, .caption = rt::ar(u8"عودة"),
           .click_event = "T_BACK"});
  control({.name = "btnselect", .kind = K::Button, .place = {20, 480, 140, 30}, .caption = "select 4",
           .click_event = "T_SELECT"});
  // LETMAN is column 0 and LETNUM column 1, an order the driver's grid_cell and edit_cell calls
  // rely on.
  control({.name = "browse1", .kind = K::Grid, .place = {18, 240, 710, 150}, .foreground = kit::kBlack,
           .background = kit::kWhite, .alias = "mydata",
           .columns = {{rt::ar(u8"المستلم"), "LETMAN", 200, true}, {rt::ar(u8"رقم الخطاب"), "LETNUM", 100, true}}});
}

void register_handlers() {
  // The windows refer to these procedures by name only, so the strings here must match the event
  // names in define_main and define_sub.
  rt::register_procedure("T_OPEN", [](rt::Args&) { note("open main"); return rt::Value(); });
  rt::register_procedure("T_CLOSE", [](rt::Args&) { note("close main"); return rt::Value(); });
  rt::register_procedure("T_SUBOPEN", [](rt::Args&) { note("open sub"); return rt::Value(); });
  rt::register_procedure("T_SUBCLOSE", [](rt::Args&) { note("close sub"); return rt::Value(); });
  // Releasing the main window ends the program: the kit::activate("win1") call in the test then
  // ends with rt::ProcessEnded.
  rt::register_procedure("T_EXIT", [](rt::Args&) { kit::method("win1", "", "Release"); return rt::Value(); });
  rt::register_procedure("T_BACK", [](rt::Args&) { kit::release("WINSUB"); return rt::Value(); });
  rt::register_procedure("T_NEW", [](rt::Args&) {
    // The filter is set before go_top, so that the table stands on the first record that passes
    // when the grid is defined.
    table::set_filter(std::make_shared<TypeFilter>(), "LETTYPE <> 2");
    table::go_top();
    define_sub();
    kit::method("winsub", "", "Center");
    // Returns only after the modal window has been released, which is why "sub returned" comes
    // after "close sub" in the expected log.
    kit::activate("winsub");
    note("sub returned");
    return rt::Value();
  });
  rt::register_procedure("T_SAVE", [](rt::Args&) {
    // All values are read while the window still exists and before the box opens, so they are what
    // the driver had entered by the time it pressed the button.
    seen.text1 = kit::get("winsub", "text1", "Value").text();
    seen.edit1 = kit::get("winsub", "edit1", "Value").text();
    seen.label = kit::get("winsub", "lbl1", "Value").text();
    seen.check1 = kit::get("winsub", "check1", "Value").logical();
    seen.list1 = kit::get("winsub", "list1", "Value").number();
    seen.date1 = kit::get("winsub", "datepicker1", "Value").date();
    seen.grid = kit::get("winsub", "browse1", "Value").number();
    seen.title = kit::get("winsub", "", "Caption").text();
    // Blocks this handler until the driver answers the box; "box closed" is logged only after
    // that.
    kit::message_box(kit::BoxKind::Info, rt::ar(u8"تم تسجيل الخطاب"), rt::ar(u8"الحمد لله"));
    note("box closed");
    return rt::Value();
  });
  rt::register_procedure("T_SELECT", [](rt::Args&) {
    // The grid's Value is a record number, not a row. Record 2 is filtered out, so record 4 is the
    // third row, index 2.
    kit::set("winsub", "browse1", "Value", rt::Value(4));
    kit::method("winsub", "browse1", "Refresh");
    kit::method("winsub", "browse1", "SetFocus");
    return rt::Value();
  });
}

class KitWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    seen = Seen{};
    // The process id keeps test programs that run at the same time in separate directories, and
    // lets the close box test find the directory of its child process.
    dir = fs::temp_directory_path() / ("kit_win32_" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
    fs::copy_file(fs::current_path() / "back.jpg", dir / "back.jpg", fs::copy_options::overwrite_existing);
    write_bitmap(dir / "kit_tool.bmp", RGB(200, 40, 40));
    // Has to be remembered before the current directory changes; the screenshots go there and
    // TearDown returns to it.
    shots = fs::current_path();
    fs::current_path(dir);
    std::string fault;
    ASSERT_TRUE(table::create("mydata.dbf", {{"LETNUM", 'C', 10}, {"LETMAN", 'C', 30}, {"LETTYPE", 'N', 1}}, &fault))
        << fault;
    table::select_area(1);
    ASSERT_TRUE(table::open("mydata", table::Share::Exclusive));
    for (int i = 1; i <= 40; ++i) {
      ASSERT_TRUE(table::append_blank());
      // Record i gets the number 100 + i, so record 1 holds "101" and record 40 holds "140", and a
      // cell's text tells which record a row shows.
      table::field_set("LETNUM", rt::Value(std::to_string(100 + i)));
      table::field_set("LETTYPE", rt::Value(i == 2 ? 2 : 1));  // record 2 never passes
    }
    kit::init();
    register_handlers();
    // Makes the program's end arrive as an rt::ProcessEnded exception, so that the test goes on
    // and can check the state left behind.
    rt::end_by_exception();
  }
  void TearDown() override {
    rt::set_end_hook(nullptr);
    // The tables are closed and the directory is left before it is removed, because Windows does
    // not delete files that are held open or a process's current directory.
    table::close_all();
    fs::current_path(shots);
    std::error_code ec;
    // The error code variant does not throw, so a file that cannot be deleted does not fail the
    // test.
    fs::remove_all(dir, ec);
  }
  fs::path dir, shots;
};

// The driver thread only records here and the test thread judges after the join, so no lock is
// needed and the checks run on the test's own thread. The -1 values cannot be mistaken for a
// selected row.
struct DriverSaw {
  std::wstring main_title;
  int status_parts = 0, tool_buttons = 0;
  bool main_disabled_under_modal = false, main_enabled_after = false;
  std::vector<std::wstring> classes;
  std::wstring date_text;
  int rows = 0, selected_first = -1, selected_after_select = -1;
  std::wstring first_num, edited_man, cancelled_man, walked_to, walked_man, last_num;
  int rows_at_first = 0, selected_after_click = -1;
  std::wstring tooltip;
  bool box_answered = false, main_maximized = false;
  std::vector<std::wstring> status_texts;
  int first_part_width = 0, main_client_width = 0;
  LONG main_ex_style = 0;
  std::wstring box_title;
};

TEST_F(KitWin32, AUserWorksThroughAModalWindowOverTheMainWindow) {
  DriverSaw saw;
  // The thread starts before any window is defined and waits in need_top. The directory is
  // captured as a copy.
  std::thread driver([&saw, shots = shots] {
    HWND main = need_top(L"win1");
    saw.main_title = text_of(main);
    saw.main_maximized = IsZoomed(main) != FALSE;
    HWND status = need_control(main, L"statusbar");
    // Called with zeros, SB_GETPARTS only returns the number of parts. The later call with an
    // array fills in the right edge of each part, so edges[0] is also the first part's width.
    saw.status_parts = static_cast<int>(SendMessageW(status, SB_GETPARTS, 0, 0));
    for (int i = 0; i < saw.status_parts; ++i) {
      wchar_t buf[256] = {};
      SendMessageW(status, SB_GETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      saw.status_texts.push_back(buf);
    }
    int edges[8] = {};
    SendMessageW(status, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges));
    RECT client;
    GetClientRect(main, &client);
    saw.first_part_width = edges[0];
    saw.main_client_width = client.right;
    saw.main_ex_style = GetWindowLongW(main, GWL_EXSTYLE);
    screenshot(shots / "kit_main.bmp");
    HWND tools = need_control(main, L"toolbar1");
    saw.tool_buttons = static_cast<int>(SendMessageW(tools, TB_BUTTONCOUNT, 0, 0));
    if (HWND tips = reinterpret_cast<HWND>(SendMessageW(tools, TB_GETTOOLTIPS, 0, 0))) {
      wchar_t buf[256] = {};
      TTTOOLINFOW info{};
      info.cbSize = sizeof info;
      info.hwnd = tools;
      // A tool bar registers its tips under the buttons' command ids, so base + 0 is the first
      // button.
      info.uId = kit::kToolCommandBase + 0;
      info.lpszText = buf;
      SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&info));
      saw.tooltip = buf;
    }

    // The new-letter command of the main menu: the modal window opens.
    PostMessageW(main, WM_COMMAND, kit::kMenuCommandBase + 0, 0);
    // The menu command has to be posted: T_NEW does not return until winsub is released, and this
    // thread still has to work in that window.
    HWND sub = need_top(L"winsub");
    saw.main_disabled_under_modal = !IsWindowEnabled(main);
    for (const wchar_t* name : {L"lbl1", L"text1", L"edit1", L"check1", L"datepicker1", L"list1", L"btnsave",
                                L"image1", L"browse1"})
      saw.classes.push_back(class_of(need_control(sub, name)));

    // The spaces at both ends are part of the check: the handler must read them back unchanged.
    SendMessageW(need_control(sub, L"text1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide8(u8"  123 خطاب  ").c_str()));
    SendMessageW(need_control(sub, L"edit1"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"line one\r\nline two"));
    SendMessageW(need_control(sub, L"check1"), BM_CLICK, 0, 0);
    HWND list = need_control(sub, L"list1");
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    HWND picker = need_control(sub, L"datepicker1");
    // A leap day, so that a wrong day count or month length would show in both the text and the
    // stored date.
    SYSTEMTIME st{};
    st.wYear = 2024;
    st.wMonth = 2;
    st.wDay = 29;
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    saw.date_text = text_of(picker);

    HWND grid = need_control(sub, L"browse1");
    saw.selected_first = grid_selected(grid);
    saw.first_num = grid_cell(grid, 0, 1);
    // Row 1 is record 3 (record 2 does not pass the filter).
    edit_cell(grid, 1, 0, wide8(u8"أحمد"), true);
    // The row is read back from the grid here; the table's own record 3 is checked after the
    // program has ended.
    saw.edited_man = grid_cell(grid, 1, 0);
    edit_cell(grid, 2, 0, L"never", false);
    saw.cancelled_man = grid_cell(grid, 2, 0);
    // Enter on the selected row (record 4, where the cancelled edit was) edits its cells one after another.
    post_key(grid, VK_RETURN);
    HWND first = nullptr, second = nullptr;
    if (!wait_until([&] {
          return (first = FindWindowExW(grid, nullptr, L"Edit", nullptr)) != nullptr && IsWindowVisible(first);
        }))
      driver_fails("Enter opens no editor");
    SendMessageW(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"walked"));
    post_key(first, VK_RETURN);
    // the next cell's editor: a window handle may come back for a new window,
    // so it is told from the first by what it holds (once it holds it), not
    // by its handle
    if (!wait_until([&] {
          second = FindWindowExW(grid, nullptr, L"Edit", nullptr);
          if (!second || !IsWindowVisible(second)) return false;
          std::wstring shown = text_of(second);  // filled in once the editor is up
          return !shown.empty() && shown != L"walked";
        }))
      driver_fails("Enter opens no editor on the next cell");
    // The second editor belongs to the LETNUM cell of the same row, so it should hold "104".
    // Escape there must not undo "walked", which Enter has already confirmed in the first cell.
    saw.walked_to = text_of(second);
    post_key(second, VK_ESCAPE);
    if (!wait_until([&] { return !IsWindow(second); })) driver_fails("Escape leaves the editor");
    settle(grid);
    saw.walked_man = grid_cell(grid, 2, 0);
    // No delete key, no append key (Alt+A).
    post_key(grid, VK_DELETE);
    // Bit 29 of lParam says that Alt is held down. Whether these keys did anything shows at the
    // end: the table must still have 40 records and none marked deleted.
    PostMessageW(grid, WM_SYSKEYDOWN, 'A', 1 | (1 << 29));
    PostMessageW(grid, WM_SYSCHAR, 'a', 1 | (1 << 29));
    PostMessageW(grid, WM_SYSKEYUP, 'A', 0xC0000001 | (1 << 29));
    // Scrolling down finds the rows further on, up to the table's end.
    saw.rows_at_first = static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0));
    int now = saw.rows_at_first;
    auto count = [grid] { return static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); };
    // End goes to the last row read so far, and the grid then reads further ones. The loop stops
    // when the count stays the same for 1.5 seconds; 200 rounds are only an upper limit.
    for (int i = 0; i < 200; ++i) {
      int before = now;
      post_key(grid, VK_END);
      if (!wait_until([&] { return count() != before; }, 1500)) break;
      now = count();
    }
    saw.rows = now;
    saw.last_num = grid_cell(grid, now - 1, 1);
    post_click(need_control(sub, L"btnselect"));
    // The result of the wait is not looked at: if it runs out, the row recorded next fails the
    // comparison after the join.
    wait_until([&] { return grid_selected(grid) == 2; }, 3000);
    saw.selected_after_select = grid_selected(grid);
    // A user's click on row 4 (record 6) selects it.
    SendMessageW(grid, LVM_ENSUREVISIBLE, 4, FALSE);
    // Taken only after LVM_ENSUREVISIBLE, because the grid was scrolled to its end and the
    // rectangle moves with the scrolling. Rows 0 to 4 are records 1, 3, 4, 5 and 6.
    RECT row4{};
    row4.left = LVIR_BOUNDS;
    SendMessageW(grid, LVM_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&row4));
    LPARAM at = MAKELPARAM(row4.left + 20, (row4.top + row4.bottom) / 2);
    // Both halves of the click are posted one behind the other. A list view can track the mouse
    // inside its button-down handling, and a sent message might not return before the release
    // arrives.
    PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(grid, WM_LBUTTONUP, 0, at);
    wait_until([&] { return grid_selected(grid) == 4; }, 3000);
    saw.selected_after_click = grid_selected(grid);
    screenshot(shots / "kit_screen.bmp");

    // Save: the handler reads every value and shows a real box, answered here.
    post_click(need_control(sub, L"btnsave"));
    HWND box = nullptr;
    if (!wait_until([&] { return (box = find_own_box()) != nullptr; })) driver_fails("no box");
    saw.box_title = text_of(box);
    // IDOK as a command is what the box's own button would send. The wait that follows confirms
    // that the box has really gone.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    saw.box_answered = wait_until([&] { return !IsWindow(box); });

    post_click(need_control(sub, L"btnback"));
    if (!wait_until([&] { return find_top(L"winsub") == nullptr; })) driver_fails("winsub stays");
    settle(main);
    saw.main_enabled_after = IsWindowEnabled(main) != FALSE;
    // The exit item of the main menu's popup.
    PostMessageW(main, WM_COMMAND, kit::kMenuCommandBase + 5, 0);
  });

  define_main();
  // The register lays its main window out right to left before showing it.
  HWND win1 = reinterpret_cast<HWND>(kit::window_handle("win1"));
  // WS_EX_NOINHERITLAYOUT keeps the mirrored layout from passing on to child windows.
  SetWindowLongW(win1, GWL_EXSTYLE, GetWindowLongW(win1, GWL_EXSTYLE) | WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT);
  try {
    kit::activate("win1");
    ADD_FAILURE() << "the main window's activation returned";
  } catch (const rt::ProcessEnded& e) {
    EXPECT_EQ(e.code, 0);
  }
  // From here on the driver writes nothing more, so saw can be read without a lock.
  driver.join();

  EXPECT_EQ(saw.main_title, wide8(u8"برنامج الارشيف (سجل الخطابات)"));
  EXPECT_TRUE(saw.main_maximized);
  EXPECT_EQ(saw.status_parts, 6);
  ASSERT_EQ(saw.status_texts.size(), 6u);
  EXPECT_EQ(saw.status_texts[0], wide8(u8"تم التطوير"));
  EXPECT_EQ(saw.status_texts[1], L"NumLock");
  EXPECT_EQ(saw.status_texts[2], L"CapsLock");
  EXPECT_EQ(saw.status_texts[3], L"Insert");
  const std::wstring& clock = saw.status_texts[4];
  EXPECT_TRUE(clock.size() == 8 && clock[2] == L':' && clock[5] == L':' && iswdigit(clock[0]) && iswdigit(clock[7]))
      << "the clock shows hh:mm:ss";
  EXPECT_EQ(saw.status_texts[5], L"2026/12/21");
  // The fixed parts add up to 440 pixels, so a client area 1024 wide would leave 584 for the first
  // part.
  EXPECT_EQ(saw.first_part_width, saw.main_client_width - (95 + 100 + 75 + 70 + 100))
      << "the first item takes the space the others leave";
  EXPECT_TRUE(saw.main_ex_style & WS_EX_LAYOUTRTL);
  EXPECT_EQ(saw.tool_buttons, 2);
  EXPECT_EQ(saw.tooltip, wide8(u8"تسجيل بيانات"));
  EXPECT_TRUE(saw.main_disabled_under_modal);
  EXPECT_TRUE(saw.main_enabled_after);
  EXPECT_EQ(saw.classes, (std::vector<std::wstring>{L"Static", L"Edit", L"Edit", L"Button", L"SysDateTimePick32",
                                                     L"ListBox", L"Button", L"Static", L"SysListView32"}));
  EXPECT_EQ(saw.date_text, L"2024/02/29");
  EXPECT_LT(saw.rows_at_first, 39) << "the grid reads only the rows it shows";
  EXPECT_EQ(saw.rows, 39) << "40 records, one of which does not pass";
  EXPECT_EQ(saw.last_num, L"140");
  EXPECT_EQ(saw.walked_to, L"104") << "the second cell of record 4";
  EXPECT_EQ(saw.walked_man, L"walked");
  EXPECT_EQ(saw.selected_first, 0);
  EXPECT_EQ(saw.first_num, L"101");
  EXPECT_EQ(saw.edited_man, wide8(u8"أحمد"));
  EXPECT_EQ(saw.cancelled_man, L"");
  EXPECT_EQ(saw.selected_after_select, 2) << "record 4 is the third row";
  EXPECT_TRUE(saw.box_answered);
  EXPECT_EQ(saw.box_title, wide8(u8"الحمد لله"));

  EXPECT_EQ(seen.text1, rt::ar(u8"  123 خطاب  ")) << "typed text is kept as typed";
  EXPECT_EQ(seen.edit1, "line one\r\nline two");
  EXPECT_EQ(seen.label, rt::ar(u8"رقم الخطاب"));
  EXPECT_TRUE(seen.check1);
  EXPECT_EQ(seen.list1, 2);
  EXPECT_EQ(saw.selected_after_click, 4);
  EXPECT_EQ(seen.grid, 6) << "the clicked row's record";
  EXPECT_EQ(seen.title, rt::ar(u8"تسجيل خطاب جديد"));
  // This is a Julian day number: 1 January 2024 is 2460311, and 29 February comes 59 days later.
  EXPECT_EQ(seen.date1.day, 2460370) << "2024/02/29";

  // The order matters as much as the entries: the inner window's release event runs before its
  // activation returns to T_NEW, and the main window's release event comes last.
  EXPECT_EQ(events(), (std::vector<std::string>{"open main", "open sub", "box closed", "close sub", "sub returned",
                                                "close main"}));
  EXPECT_FALSE(table::is_open()) << "the program's end closes every table";
  table::select_area(1);
  ASSERT_TRUE(table::open("mydata", table::Share::Exclusive));
  EXPECT_EQ(table::record_count(), 40) << "nothing appended";
  for (long r = 1; r <= table::record_count(); ++r) {
    table::go_to(r);
    EXPECT_FALSE(table::deleted()) << "record " << r;
  }
  table::go_to(3);
  // Character fields are filled up with blanks to their width, 30 for LETMAN, so the end is
  // trimmed before comparing.
  EXPECT_EQ(rt::trim_end(table::field_get("LETMAN").text()), rt::ar(u8"أحمد")) << "the cell was written at once";
  table::go_to(4);
  EXPECT_EQ(rt::trim_end(table::field_get("LETMAN").text()), "walked");
  EXPECT_EQ(rt::trim_end(table::field_get("LETNUM").text()), "104") << "Escape leaves the field";
}

TEST_F(KitWin32, ProgramSetValuesShowInTheControls) {
  // Neither window is activated in this test. The controls already exist after the definition, so
  // their contents can be checked on the same thread without a driver.
  define_main();
  define_sub();
  struct Case {
    const wchar_t* control;
    rt::Value value;
    std::wstring shown;
  };
  // The text box is expected to show its value without the trailing blanks, while the edit box
  // keeps them.
  std::vector<Case> cases = {
      {L"text1", rt::Value(rt::ar(u8"١٥   ")), wide8(u8"١٥")},
      {L"edit1", rt::Value("a\r\nb  "), L"a\r\nb  "},
      {L"lbl2", rt::Value(rt::ar(u8"بشأن")), wide8(u8"بشأن")},
  };
  HWND sub = reinterpret_cast<HWND>(kit::window_handle("WinSub"));
  ASSERT_NE(sub, nullptr);
  for (const Case& c : cases) {
    std::string name(c.control, c.control + wcslen(c.control));
    kit::set("winsub", name, "Value", c.value);
    EXPECT_EQ(text_of(find_control(sub, c.control)), c.shown) << name;
  }
  kit::set("winsub", "check1", "Value", rt::Value(true));
  EXPECT_EQ(SendMessageW(find_control(sub, L"check1"), BM_GETCHECK, 0, 0), BST_CHECKED);
  kit::set("winsub", "list1", "Value", rt::Value(0));
  EXPECT_EQ(SendMessageW(find_control(sub, L"list1"), LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(kit::get("winsub", "list1", "Value").number(), 0);
  RECT r;
  GetWindowRect(find_control(sub, L"datepicker1"), &r);
  EXPECT_EQ(r.bottom - r.top, 24) << "date pickers are 24 pixels high";
  // 300 characters go in and 255 come back: the text box cuts longer values.
  std::string long_text(300, 'x');
  kit::set("winsub", "text1", "Value", rt::Value(long_text));
  EXPECT_EQ(kit::get("winsub", "text1", "Value").text().size(), 255u);
  // Windows defined, never activated, are released by the program's end.
  EXPECT_THROW(kit::release("win1"), rt::ProcessEnded);
  // Releasing the main window takes the other windows with it, even ones that were never shown.
  EXPECT_FALSE(kit::window_exists("winsub"));
}

// A grid over ten records, driven from outside: a confirmed cell edit (the
// grid reads its rows anew), a scroll, then a double-click on another cell
// and Escape. The grid keeps showing ten rows, none of them empty.
TEST_F(KitWin32, TheGridKeepsItsRowCountThroughAnEditAScrollAndACancelledEditor) {
  table::select_area(1);
  table::go_to(11);
  for (long r = 11; r <= 40; ++r) {
    // Deleting only marks a record; pack then removes the marked ones, so the 30 records from 11
    // on go and 10 stay.
    table::go_to(r);
    table::delete_record();
  }
  table::pack();
  ASSERT_EQ(table::record_count(), 10);
  // Record 2 is the one SetUp hides from the filter. With type 1 it passes too, so rows and
  // records match: row 0 is record 1 and row 9 is record 10.
  table::go_to(2);
  table::field_set("LETTYPE", rt::Value(1));  // every record passes
  struct Saw {
    std::vector<int> counts;
    std::vector<std::wstring> numbers;
  } saw;
  std::thread driver([&saw] {
    HWND main = need_top(L"win1");
    PostMessageW(main, WM_COMMAND, kit::kMenuCommandBase + 0, 0);
    HWND sub = need_top(L"winsub");
    HWND grid = need_control(sub, L"browse1");
    auto count = [grid] { return static_cast<int>(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0)); };
    settle(grid);
    // Four counts are taken: at the start, after the confirmed edit, after the scroll and after
    // the cancelled editor. Each has to be 10.
    saw.counts.push_back(count());
    edit_cell(grid, 1, 0, L"edited", true);
    saw.counts.push_back(count());
    SendMessageW(grid, WM_VSCROLL, SB_LINEDOWN, 0);
    settle(grid);
    saw.counts.push_back(count());
    edit_cell(grid, 3, 1, L"never", false);
    // Leaves time for anything the closing editor may still set off in the grid, so that a late
    // change of the row count is caught.
    Sleep(300);
    settle(grid);
    saw.counts.push_back(count());
    for (int row = 0; row < count(); ++row) saw.numbers.push_back(grid_cell(grid, row, 1));
    post_click(need_control(sub, L"btnback"));
    if (!wait_until([&] { return find_top(L"winsub") == nullptr; })) driver_fails("winsub stays");
    PostMessageW(main, WM_COMMAND, kit::kMenuCommandBase + 5, 0);
  });
  define_main();
  EXPECT_THROW(kit::activate("win1"), rt::ProcessEnded);
  driver.join();
  EXPECT_EQ(saw.counts, (std::vector<int>{10, 10, 10, 10}));
  std::vector<std::wstring> expected;
  for (int i = 1; i <= 10; ++i) expected.push_back(std::to_wstring(100 + i));
  EXPECT_EQ(saw.numbers, expected);
}

// The real end: a separate process whose main window is closed by its close
// box; the process ends with exit code 0 after the release event ran.
TEST_F(KitWin32, TheCloseBoxEndsTheProcessWithExitCodeZero) {
  // The same test body runs in two processes. The environment variable is set only for the child,
  // which takes this branch; the parent goes past it and starts the child.
  if (const char* log = std::getenv("KIT_REAL_END")) {
    // SetUp has made the end an exception. Clearing the hook brings back the real end, the one
    // whose exit code the parent reads.
    rt::set_end_hook(nullptr);
    // Takes the place of the T_CLOSE from SetUp and leaves its mark in a file, since the child's
    // memory is gone when the parent looks.
    rt::register_procedure("T_CLOSE", [](rt::Args&) {
      std::ofstream(std::getenv("KIT_REAL_END")) << "released";
      return rt::Value();
    });
    // Detached because the process ends inside kit::activate, where nobody could join the thread.
    std::thread([] { PostMessageW(need_top(L"win1"), WM_CLOSE, 0, 0); }).detach();
    define_main();
    kit::activate("win1");
    (void)log;
    FAIL() << "the activation returned";
  }
  fs::path log = dir / "end.txt";
  // The child inherits the environment as it is when CreateProcessW runs, so the variable is set
  // before that call and cleared right after it. The path lies in the parent's temporary
  // directory, not the child's own.
  SetEnvironmentVariableW(L"KIT_REAL_END", log.wstring().c_str());
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  // The quotes keep a program path with spaces in one piece, and the filter limits the child to
  // this one test.
  std::wstring command = L"\"" + std::wstring(exe) + L"\" --gtest_filter=KitWin32.TheCloseBoxEndsTheProcessWithExitCodeZero";
  STARTUPINFOW si{sizeof si};
  PROCESS_INFORMATION pi{};
  fs::current_path(shots);  // the child finds back.jpg where the tests run
  // CreateProcessW may write into the command line, so it gets the string's own buffer rather than
  // a constant.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  SetEnvironmentVariableW(L"KIT_REAL_END", nullptr);
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
  // Starts at a value other than 0, so a failed query cannot pass for a clean exit.
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  fs::current_path(dir);
  std::error_code ec;
  // The child ends before its TearDown can run, so the parent removes the child's directory, whose
  // name it rebuilds from the child's process id.
  fs::remove_all(fs::temp_directory_path() / ("kit_win32_" + std::to_string(pi.dwProcessId)), ec);
  EXPECT_EQ(code, 0u);
  std::ifstream in(log);
  std::string content;
  // If the release event never ran, there is no file, the line stays empty and the comparison
  // fails.
  std::getline(in, content);
  EXPECT_EQ(content, "released");
}

}  // namespace
