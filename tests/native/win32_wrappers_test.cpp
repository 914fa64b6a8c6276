// The thin Win32 wrappers on real windows, and the right-to-left switch as
// the letter windows make it through the call bridge.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "native/install.h"
#include "native/library_ring.h"
#include "native/win32_wrappers.h"
#include "tests/native/native_test_support.h"

namespace {

using native::Params;
using native_test::calldll32;
using rt::Value;

constexpr int kExStyle = -20;  // the index the right-to-left switch reads and writes
constexpr int kStyle = -16;
constexpr double kLayoutRtl = 4194304;  // the extended style's mirrored layout bit

// Lets a test leave early on a failed ASSERT and still destroy its windows. unique_ptr skips the
// deleter for a null handle, so a failed creation needs no special case.
struct WindowDeleter {
  void operator()(HWND h) const { DestroyWindow(h); }
};
using Window = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

Window make_window(const char* cls, DWORD style, HWND parent = nullptr, DWORD ex = 0) {
  return Window(CreateWindowExA(ex, cls, "native test", style, 10, 10, 300, 200, parent, nullptr,
                                GetModuleHandleA(nullptr), nullptr));
}

// The form in which the wrappers and the bridge take a window: a plain number. A double holds a
// 32-bit handle exactly.
double handle(HWND h) { return static_cast<double>(reinterpret_cast<uintptr_t>(h)); }

TEST(RightToLeftSwitch, ReadsAndWritesTheExtendedStyleByThePlainNames) {
  Window win = make_window("STATIC", WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(win);
  const int ring_before = native::library_ring().index;

  Value ex = calldll32({"GetWindowLong", "USER32.DLL", handle(win.get()), kExStyle});
  ASSERT_TRUE(ex.is_number());
  EXPECT_EQ(ex.number(), GetWindowLongA(win.get(), GWL_EXSTYLE));
  // The switch below adds the bit instead of or-ing it in, which gives the right style only while
  // the bit is clear.
  EXPECT_FALSE(GetWindowLongA(win.get(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);

  // the switch: the style read, with the mirrored-layout bit added
  Value previous = calldll32({"SetWindowLong", "USER32.DLL", handle(win.get()), kExStyle,
                              ex.number() + kLayoutRtl});
  // SetWindowLong returns the value it replaced, so this must equal the style read before.
  EXPECT_EQ(previous.number(), ex.number());
  EXPECT_TRUE(GetWindowLongA(win.get(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
  EXPECT_EQ(native::library_ring().index, ring_before) << "USER32.DLL is mapped: no slot";
}

TEST(Win32Wrappers, GetWindowLongIsPublishedForTheWindowKit) {
  // Publishes GETWINDOWLONG, which style_of below calls by name; it has to come first.
  native::install();
  Window top = make_window("STATIC", WS_POPUP | WS_VISIBLE);
  ASSERT_TRUE(top);
  // Declared after top, the two children are destroyed before it. Destroying the parent first
  // would take them along and leave their handles stale.
  Window password = make_window("EDIT", WS_CHILD | ES_PASSWORD, top.get());
  Window plain = make_window("EDIT", WS_CHILD, top.get());
  ASSERT_TRUE(password && plain);

  auto style_of = [](HWND h) { return rt::call("GETWINDOWLONG", {handle(h), kStyle}).number(); };
  // Goes through int32_t because a style with its top bit set arrives as a negative number, and
  // converting a negative double straight to an unsigned type is undefined.
  auto has = [](double style, uint32_t bit) { return (static_cast<uint32_t>(static_cast<int32_t>(style)) & bit) != 0; };
  // 32 is ES_PASSWORD and 1073741824 (0x40000000) is WS_CHILD, written as the plain numbers a
  // caller by name would use.
  EXPECT_TRUE(has(style_of(password.get()), 32));
  EXPECT_FALSE(has(style_of(plain.get()), 32));
  EXPECT_TRUE(has(style_of(password.get()), 1073741824));
  EXPECT_FALSE(has(style_of(top.get()), 1073741824));
  EXPECT_LT(style_of(top.get()), 0) << "the pop-up bit is the top bit";

  // the others have no name
  for (const char* name : {"SETWINDOWLONG", "MAKELONG", "ORBITS", "TESTBITS", "GETACP", "PTRTEXT"})
    EXPECT_FALSE(rt::procedure_exists(name)) << name;

  Params set;
  set.value(handle(plain.get())).value(kStyle).value(static_cast<double>(WS_CHILD | ES_PASSWORD));
  // The wrapper returns the old style. Masking ES_PASSWORD out of the current one gives that same
  // value whether the window is read before or after the call, since the two arguments have no
  // fixed order.
  EXPECT_EQ(native::SETWINDOWLONG(set).number(), static_cast<int32_t>(GetWindowLongA(plain.get(), GWL_STYLE) & ~ES_PASSWORD));
  EXPECT_TRUE(has(style_of(plain.get()), 32));
}

// Calls a wrapper with a plain list of values; tests that need by-reference parameters build their
// Params themselves.
Value run(Value (*fn)(Params&), rt::ValueList values) {
  Params p{rt::Args(std::move(values))};
  return fn(p);
}

TEST(Win32Wrappers, BitArithmetic) {
  struct Case {
    Value (*fn)(Params&);
    rt::ValueList params;
    Value result;
  };
  // MAKELONG takes the low word first and keeps 16 bits of each: 65537 is 0x10001, so its low word
  // 1 plus 2 * 65536 gives 131073. Results are signed 32-bit, so 0xFFFF0001 comes out as -65535.
  // Fractions are cut off, an empty or absent value counts as 0, and ORBITS takes true as 1: 8 | 1
  // | 0 is 9.
  const std::vector<Case> cases = {
      {native::MAKELONG, {65537, 2}, Value(131073)},
      {native::MAKELONG, {1, 65535}, Value(-65535)},
      {native::MAKELONG, {-1, 0}, Value(65535)},
      {native::MAKELONG, {7.9, Value()}, Value(7)},
      {native::MAKELONG, {}, Value(0)},
      {native::ORBITS, {}, Value(0)},
      {native::ORBITS, {1, 2, 4}, Value(7)},
      {native::ORBITS, {4294967295.0, 1}, Value(-1)},
      {native::ORBITS, {8, true, Value()}, Value(9)},
      {native::TESTBITS, {6, 1}, Value(false)},
      {native::TESTBITS, {6, 2}, Value(true)},
      {native::TESTBITS, {2.9, 2}, Value(true)},
      {native::TESTBITS, {6}, Value(false)},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Value r = run(cases[i].fn, cases[i].params);
    // The type is checked first, because the comparisons below look only at the kind of value that
    // came back; a 0 in place of false would otherwise fail less clearly.
    ASSERT_EQ(r.type(), cases[i].result.type()) << "case " << i;
    if (r.is_number()) {
      EXPECT_EQ(r.number(), cases[i].result.number()) << "case " << i;
    }
    if (r.is_logical()) {
      EXPECT_EQ(r.logical(), cases[i].result.logical()) << "case " << i;
    }
  }
}

TEST(Win32Wrappers, MissingTextsAreRefusedWithoutTheCall) {
  test_support::TempDir folder;
  std::string from = folder.file("old.txt"), to = folder.file("new.txt");
  // The temporary stream closes the file at the end of the statement, so no open handle can hinder
  // the move.
  std::ofstream(from) << "x";

  EXPECT_EQ(run(native::MOVEFILE, {from}).logical(), false);
  // A number in place of a text counts as missing: it is refused, not converted to a file name.
  EXPECT_EQ(run(native::MOVEFILE, {5, to}).logical(), false);
  EXPECT_NE(GetFileAttributesA(from.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(run(native::MOVEFILE, {from, to}).logical(), true);
  EXPECT_EQ(GetFileAttributesA(from.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(to.c_str()), INVALID_FILE_ATTRIBUTES);

  EXPECT_TRUE(run(native::GETCLASSINFO, {Value(), Value()}).is_empty());
  EXPECT_TRUE(run(native::GETCLASSINFO, {Value(), "NoSuchClassHere"}).is_empty());
  Value edit = run(native::GETCLASSINFO, {Value(), "EDIT"});
  ASSERT_TRUE(edit.is_text());
  // The class record comes back as raw bytes: a 32-bit WNDCLASSA has ten fields of four bytes.
  EXPECT_EQ(edit.text().size(), 40u);

  EXPECT_EQ(run(native::LOADBITMAPIMAGE, {}).number(), 0);
  EXPECT_EQ(run(native::LOADBITMAPIMAGE, {folder.file("absent.bmp")}).number(), 0);

  Window win = make_window("STATIC", WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(run(native::ENDPAINT, {handle(win.get())}).logical(), false);
  // A text shorter than a paint record is refused, so EndPaint never reads past its end.
  EXPECT_EQ(run(native::ENDPAINT, {handle(win.get()), "too short"}).logical(), false);
  EXPECT_TRUE(run(native::INVERTRECT, {0, 5}).is_empty());
}

TEST(Win32Wrappers, LoadsABitmapFile) {
  test_support::TempDir folder;
  std::string path = folder.file("dot.bmp");
  {
    // a 1 x 1 bitmap of 24 bits
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 255, 0, 0, 0};
    // 58 bytes in all: 54 of headers, then one row of three colour bytes padded to four, as bitmap
    // rows are. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
  }
  Value bitmap = run(native::LOADBITMAPIMAGE, {path});
  ASSERT_NE(bitmap.number(), 0);
  BITMAP info{};
  HBITMAP h = reinterpret_cast<HBITMAP>(static_cast<uintptr_t>(static_cast<uint32_t>(bitmap.number())));
  // GetObjectA returns 0 for a handle that is no GDI object, so this shows that the number really
  // stands for a bitmap.
  ASSERT_NE(GetObjectA(h, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 1);
  // The loaded bitmap belongs to the caller, who has to delete it.
  DeleteObject(h);
}

TEST(Win32Wrappers, ByReferenceParameters) {
  Window win = make_window("STATIC", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE);
  ASSERT_TRUE(win);
  SetScrollRange(win.get(), SB_VERT, 3, 50, FALSE);

  Value low("untouched"), high("untouched");
  Params by_value;
  // The third parameter is passed by value, so there is nowhere to put the lower limit. The call
  // must fail as a whole and leave high as it was, although high itself could be written.
  by_value.value(handle(win.get())).value(SB_VERT).value(Value()).reference(high);
  EXPECT_EQ(native::GETSCROLLRANGE(by_value).logical(), false);
  EXPECT_EQ(high.text(), "untouched");

  Params by_ref;
  // With both by reference, the texts are replaced by numbers.
  by_ref.value(handle(win.get())).value(SB_VERT).reference(low).reference(high);
  EXPECT_EQ(native::GETSCROLLRANGE(by_ref).logical(), true);
  EXPECT_EQ(low.number(), 3);
  EXPECT_EQ(high.number(), 50);

  // the paint record goes out by reference and comes back as a text
  InvalidateRect(win.get(), nullptr, TRUE);
  Value record;
  Params begin;
  begin.value(handle(win.get())).reference(record);
  Value dc = native::BEGINPAINT(begin);
  EXPECT_NE(dc.number(), 0);
  ASSERT_TRUE(record.is_text());
  // The size of a 32-bit PAINTSTRUCT: 4 + 4 + 16 + 4 + 4 + 32 bytes. The same text goes back to
  // ENDPAINT, which closes the painting begun here.
  EXPECT_EQ(record.text().size(), 64u);
  EXPECT_EQ(run(native::ENDPAINT, {handle(win.get()), record}).logical(), true);

  Value rect = run(native::GETCLIENTRECT, {handle(win.get())});
  RECT r;
  GetClientRect(win.get(), &r);
  // Four items in RECT order: left, top, right, bottom, counted from 0 here.
  ASSERT_TRUE(rect.is_array());
  ASSERT_EQ(rect.items().size(), 4u);
  EXPECT_EQ(rect.items()[0].number(), r.left);
  EXPECT_EQ(rect.items()[2].number(), r.right);
  EXPECT_EQ(rect.items()[3].number(), r.bottom);
  EXPECT_GT(r.right, 0);
}

int g_app_messages = 0;
// Counts one private message and hands everything on to DefWindowProcA, without which the window
// could not even be created.
LRESULT CALLBACK counting_proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_APP + 7) ++g_app_messages;
  return DefWindowProcA(h, msg, w, l);
}

TEST(Win32Wrappers, DispatchPendingTakesEveryMessageAndReturns) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = counting_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "LrNativeCounting";
  ASSERT_TRUE(RegisterClassA(&wc));
  Window win = make_window("LrNativeCounting", WS_OVERLAPPEDWINDOW);
  // Posted messages only wait in the thread's queue; the counter moves when something dispatches
  // them.
  for (int i = 0; i < 3; ++i) PostMessageA(win.get(), WM_APP + 7, 0, 0);
  Params none;
  EXPECT_TRUE(native::DISPATCHPENDING(none).is_empty());
  EXPECT_EQ(g_app_messages, 3);
  MSG m;
  // A null window covers the whole thread's queue, and PM_NOREMOVE looks without taking anything.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(native::DISPATCHPENDING(none).is_empty()) << "nothing pending: returns at once";
}

TEST(Win32Wrappers, ForwardSingleCalls) {
  Params none;
  EXPECT_EQ(native::GETACP(none).number(), GetACP());
  EXPECT_EQ(run(native::GETSCREENMETRIC, {0}).number(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(run(native::GETSCREENMETRIC, {1}).number(), GetSystemMetrics(SM_CYSCREEN));
  // Only indices 0 and 1, the screen's width and height, are forwarded in these cases:
  // GetSystemMetrics(2) would give the width of a scroll bar, not 0.
  EXPECT_EQ(run(native::GETSCREENMETRIC, {2}).number(), 0);

  // A memory device context keeps colours and a current position of its own, so the drawing
  // wrappers can be checked without a window.
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(200, 100, 50));
  double dch = static_cast<double>(reinterpret_cast<uintptr_t>(dc));
  EXPECT_EQ(run(native::GETTEXTCOLOR, {dch}).number(), RGB(1, 2, 3));
  EXPECT_EQ(run(native::GETBKCOLOR, {dch}).number(), RGB(200, 100, 50));
  EXPECT_TRUE(run(native::MOVETO, {dch, 4, 5}).is_empty());
  POINT at;
  GetCurrentPositionEx(dc, &at);
  EXPECT_EQ(at.x, 4);
  EXPECT_EQ(at.y, 5);
  EXPECT_TRUE(run(native::LINETO, {dch, 9, 5}).is_empty());
  GetCurrentPositionEx(dc, &at);
  // LineTo moves the current position to the end point, which shows that the call reached the
  // device context.
  EXPECT_EQ(at.x, 9);
  Value pen = run(native::CREATEPEN, {PS_SOLID, 1, 255});
  EXPECT_NE(pen.number(), 0);
  // The pen was never selected into the device context, so it can be deleted right away.
  DeleteObject(reinterpret_cast<HPEN>(static_cast<uintptr_t>(static_cast<uint32_t>(pen.number()))));
  DeleteDC(dc);

  Window win = make_window("STATIC", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  EXPECT_EQ(run(native::ISICONIC, {handle(win.get())}).logical(), false);
  ShowWindow(win.get(), SW_MINIMIZE);
  EXPECT_EQ(run(native::ISICONIC, {handle(win.get())}).logical(), true);
  run(native::SETCAPTURE, {handle(win.get())});
  // Asks Windows itself instead of trusting the wrapper's result; releasing the capture below must
  // bring this back to null.
  EXPECT_EQ(GetCapture(), win.get());
  EXPECT_EQ(native::RELEASECAPTURE(none).logical(), true);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
