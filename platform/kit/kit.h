#pragma once
// The window kit: ready-made windows and controls addressed by name.
//
// A program defines a window by name, then its controls, menus, status bar and
// tool bar, and activates it. Everything afterwards goes through names: a
// control's properties by (window, control, property), methods by name.
// Window and control names are compared without regard to case. Event
// handlers are procedure names, run with rt::call; what a handler (or a
// grid cell's edit) changed in the tables is in their files when it returns
// to the message loop, and a message box puts what was written on the disk
// before it shows (a box may tell the user that a letter is saved). Every
// text handed in or read back is code page 1256; the Win32 backend shows it
// through the wide API, so Arabic shows whatever the system's code page.
//
// Two backends share this interface: Win32 (the windows build: real windows)
// and a scripted one (the host build: values in memory, user actions queued
// by a test through kit_script.h).
//
// Faults of the caller (an unknown window, control, property or method, a
// control defined on a window that does not exist) are the kit's own fatal
// errors: an entry in the error log and the stop box (kit::fatal_error).
//
// ---------------------------------------------------------------------------
// For programs that drive a kit program from outside (end-to-end tests):
//
// Every top-level kit window carries the window property L"KitWindow", and
// every control L"KitName": each a global atom (GlobalAddAtomW) of the
// lower-cased name, stored as the property's HANDLE value:
//     GetPropW(hwnd, L"KitName") -> ATOM -> GlobalGetAtomNameW -> "text1"
// The window class of each control kind:
//     Label        STATIC (SS_OWNERDRAW: the kit draws the caption); WM_GETTEXT
//                  reads it
//     TextBox      EDIT (ES_AUTOHSCROLL | ES_RIGHT)
//     EditBox      EDIT (ES_MULTILINE | ES_WANTRETURN, both scroll bars)
//     CheckBox     BUTTON (BS_OWNERDRAW, drawn by the kit): BM_CLICK toggles it,
//                  BM_GETCHECK / BM_SETCHECK read and set it
//     DatePicker   SysDateTimePick32: DTM_SETSYSTEMTIME / DTM_GETSYSTEMTIME
//     ListBox      LISTBOX: LB_SETCURSEL, then WM_COMMAND(LBN_SELCHANGE) to the parent
//     Button       BUTTON (BS_OWNERDRAW): BM_CLICK runs its click event
// Captions are measured and drawn as shaped text (joined Arabic letters):
// labels wrap at blanks and stand left-aligned from the top, buttons centre
// one line, check boxes show one line right of the box.
//     Picture      STATIC (SS_BITMAP)
//     Grid         SysListView32 (report view, LVS_OWNERDATA); one item per
//                  record that passes the table's filter, in record order.
//                  The grid reads the rows it shows and a little more:
//                  LVM_GETITEMCOUNT is the rows found so far, every one of
//                  them a record's row; it is exact once the table's end was
//                  reached (always when the rows fit in the view and two
//                  pages more), and scrolling down (VK_END,
//                  LVM_ENSUREVISIBLE) finds more.
//                  LVM_GETITEMTEXTW reads a cell (texts without trailing
//                  blanks); LVM_GETNEXTITEM(LVNI_SELECTED) the selected row.
//     status bar   msctls_statusbar32 (KitName: the status bar's name)
//     tool bar     ToolbarWindow32 (KitName: the tool bar's name); its buttons
//                  have command ids kToolCommandBase + position (0-based) and
//                  are pressed with WM_COMMAND to the top-level window
// Menu items (main menu and context menu) carry command ids kMenuCommandBase
// + the item's position among the window's items, counted over the context
// menu first, then the main menu's popups in order, separators included.
// A driver can send WM_COMMAND(id) to the top-level window, or walk GetMenu()
// with GetMenuItemInfoW and compare captions.
// A modal window disables its owner (EnableWindow false) while it is active.
// WM_CLOSE to a window with a system menu is its close box (the main window's
// ends the program); a window without one ignores it.
//
// Editing a grid cell like a user:
//   1. LVM_ENSUREVISIBLE(row), LVM_GETSUBITEMRECT(row, column, LVIR_LABEL)
//   2. PostMessage WM_LBUTTONDBLCLK at the rectangle's centre (client coords)
//   3. the cell's editor appears: a child EDIT of the grid with KitName
//      "celledit" (find it with FindWindowExW(grid, 0, L"Edit", 0)); it is
//      ready once visible
//   4. WM_SETTEXT the new text, then WM_KEYDOWN VK_RETURN to the editor:
//      the text is written into the field and the grid re-reads its rows;
//      VK_ESCAPE instead leaves the field as it was.
//   Enter (VK_RETURN) on the grid itself edits the selected row's cells one
//   after another from the first column.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit_system.h"
#include "platform/runtime/value.h"

namespace kit {

// --- plain settings

struct Color {
  uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(Color, Color) = default;
};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

struct Font {
  std::string name;  // "Arial"; empty: the system's font
  int size = 0;      // in points
};

struct Rect {
  int column = 0, row = 0, width = 0, height = 0;  // pixels
};

// --- windows

struct WindowDef {
  std::string name;   // "win1"
  std::string title;  // code page 1256
  Rect place;
  bool modal = false;  // false: the main window (one per program)
  // frame: without a system menu there is no close box either
  bool caption = true;
  bool system_menu = true;
  bool minimize_box = true;
  bool maximize_box = true;
  bool sizable = true;  // false: fixed frame
  std::optional<Color> background;
  std::string icon;           // icon resource name ("ZYRTICON"); "" none
  std::string init_event;     // procedure run when the window is shown ("OPENDB")
  std::string release_event;  // procedure run when it is released ("CLOSEDB")
};
// Defines (or defines anew: a window of that name that is still active is
// released first) a window; it is shown by activate().
void define_window(const WindowDef& def);

// --- controls

enum class ControlKind { Label, TextBox, EditBox, CheckBox, DatePicker, ListBox, Button, Picture, Grid };

struct GridColumn {
  std::string header;
  std::string field;  // field name in the grid's table
  int width = 100;    // pixels
  bool centred = false;
};

struct ControlDef {
  std::string window;  // the window it belongs to
  std::string name;    // "text1"
  ControlKind kind = ControlKind::Label;
  Rect place;
  // Label, CheckBox, Button: the caption; Picture: the file name in the
  // current directory ("back.jpg"; JPEG or bitmap, cut at the window's edges).
  std::string caption;
  Font font;
  std::optional<Color> foreground;  // text colour; none: the kit's default
  std::optional<Color> background;  // none: the kit's default
  bool transparent = false;         // Label: drawn without a background of its own
  // ListBox: items, and the item selected at first (from 1; 0 none)
  std::vector<std::string> items;
  int selected = 0;
  // Button: the procedure run on a click
  std::string click_event;
  // Grid: bound to the work area open under this alias
  std::string alias;
  std::vector<GridColumn> columns;
  bool grid_lines = true;
  bool whole_row = true;
  bool in_place_edit = true;  // double-click / Enter edits a cell
};
// TextBox: single line, right-aligned, at most 255 characters, starts empty.
// EditBox: multi-line, both scroll bars, Enter makes a new line, at most
//   64738 characters, lines separated by CR LF.
// DatePicker: 24 pixels high whatever the height given, no check box, format
//   "yyyy/MM/dd", starts on today's date.
// Button: owner-drawn push button in the kit's default colours.
void define_control(const ControlDef& def);

// --- menus

struct MenuItem {
  std::string caption;  // "" with no action: a separator
  std::string action;   // procedure run when chosen
};
inline MenuItem separator() { return {}; }

struct Popup {
  std::string caption;
  std::vector<MenuItem> items;
};
void define_context_menu(std::string_view window, std::vector<MenuItem> items);
void define_main_menu(std::string_view window, std::vector<Popup> popups);

inline constexpr int kMenuCommandBase = 41000;
inline constexpr int kToolCommandBase = 42000;

// --- status bar

enum class StatusKind {
  Text,      // a fixed text; the first item with width 0 takes the space the others leave
  NumLock,   // keyboard-state items: an icon showing the key's state (250 ms
  CapsLock,  //   timer); a click toggles the key
  Insert,
  Clock,  // the time of day "hh:mm:ss", refreshed every 1000 ms
};
struct StatusItem {
  StatusKind kind = StatusKind::Text;
  std::string name;  // "STATUSITEM"; not used to address the item
  std::string text;  // Text items
  int width = 0;     // pixels; 0 for the item that takes the rest
};
void define_status_bar(std::string_view window, std::string_view name, std::vector<StatusItem> items);

// --- tool bar

struct ToolButton {
  std::string name;     // "toolbarbtn1"
  std::string caption;  // shown right of the picture
  // a bitmap resource of this name in the program, else the file of this
  // name in the current directory, else none (caption only)
  std::string picture;
  std::string tooltip;
  std::string action;  // procedure run when pressed
};
struct ToolBarDef {
  std::string window;
  std::string name;  // "Toolbar1"
  int button_width = 100, button_height = 20;
  Font font;
  bool flat = false;
  std::vector<ToolButton> buttons;  // push buttons, in order
};
void define_tool_bar(const ToolBarDef& def);

// --- activation

// Main window: shows it, runs its initialisation event and then the event
// loop, which never returns: releasing the main window ends the program
// (end_program). Modal window: disables its owner (the window active when it
// was activated), shows it, runs its initialisation event and a nested event
// loop that returns when the window is released.
void activate(std::string_view window);

// True while a window of that name is defined and not released.
bool window_exists(std::string_view window);

// The native handle of a window (its HWND on Win32; a stable non-zero token in
// the scripted backend); 0 when no window has that name.
std::uintptr_t window_handle(std::string_view window);

// --- properties and methods
//
// Property "Value" (control):
//   Label      its caption (text)
//   Button     its caption (text)
//   TextBox    text; set: the text without its trailing blanks
//   EditBox    text, lines separated by CR LF; set: unchanged
//   CheckBox   logical
//   DatePicker date (rt::Date); set with an empty date or a non-date: today
//   ListBox    number of the selected item from 1, 0 for none; 0 selects none
//   Grid       record number of the selected row, 0 for none; set: selects
//              that record's row and scrolls to it; ignored when 0 or less,
//              past the last record, at the end of the table or when the
//              record does not pass the table's filter
//   Picture    the file name
// Property "Caption" (window with control "": the title; Label, CheckBox,
// Button: the caption). Property "Enabled" (logical) for controls.
rt::Value get(std::string_view window, std::string_view control, std::string_view property);
void set(std::string_view window, std::string_view control, std::string_view property,
         const rt::Value& value);

// Methods by name; control "" addresses the window itself.
//   window: "Maximize", "Center" (on the screen), "Release", "SetFocus", "Refresh"
//   control: "SetFocus", "Refresh" (grid: re-reads its rows through the
//   filter, keeps the selected record where it still passes, leaves the
//   table's current record where it was)
void method(std::string_view window, std::string_view control, std::string_view name);

// Shortcut for method(window, "", "Release").
void release(std::string_view window);

// --- the program's life

// The kit's initialisation procedure, run after the application's: common
// controls, the window class. Safe to call more than once.
void init();

// One pass of the message pump (the system's WIN32EVENTS): dispatches every
// message pending for the thread and returns when none is left; never waits.
void dispatch_pending();

// The end of the program, as releasing the main window (or its close box)
// does it: runs the release event of every active window (innermost first),
// releases the kit's resources, closes every table and ends the process with
// exit code 0 (rt::end_process).
[[noreturn]] void end_program();

// The kit's own fatal error: an entry in the error log (HTML_ERRORLOG,
// HTML_LINETEXT, HTML_LINE, HTML_END) and SHOWERROR with the text, which
// ends the process.
[[noreturn]] void fatal_error(std::string_view text);

}  // namespace kit
