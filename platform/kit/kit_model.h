#pragma once
// The kit's model, shared by both backends: the windows that are defined,
// their controls, menus, status bar and tool bar, looked up by name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/kit_grid.h"

namespace kit {

// What a backend keeps for a window or a control (handles, brushes ...);
// each backend defines these.
struct NativeWindow;
struct NativeControl;
void destroy_native(NativeWindow* n);
void destroy_native(NativeControl* n);
struct NativeDeleter {
  void operator()(NativeWindow* n) const { destroy_native(n); }
  void operator()(NativeControl* n) const { destroy_native(n); }
};

struct Control {
  ControlDef def;
  rt::Value value;                 // the scripted backend's value
  std::unique_ptr<GridRows> grid;  // Grid only
  int id = 0;                      // 1000 + position in the window
  std::unique_ptr<NativeControl, NativeDeleter> native;
};

struct Window {
  WindowDef def;
  std::string key;  // the lower-cased name
  std::vector<std::unique_ptr<Control>> controls;
  std::vector<MenuItem> context_menu;
  std::vector<Popup> main_menu;
  std::string status_name;
  std::vector<StatusItem> status_items;
  std::optional<ToolBarDef> tool_bar;
  std::weak_ptr<Window> owner;  // the window it was activated over (modal)
  bool active = false;          // activated and not yet released
  bool released = false;
  std::unique_ptr<NativeWindow, NativeDeleter> native;
};
using WindowRef = std::shared_ptr<Window>;

// Lookups; null when nothing has that name.
WindowRef find_window(std::string_view name);
Control* find_control(Window& w, std::string_view name);
// The same, as the kit's fatal error when nothing has that name.
WindowRef window_named(std::string_view name);
Control& control_named(Window& w, std::string_view name);

// The windows defined and not released, in definition order.
std::vector<WindowRef> windows();
// Active windows, in activation order (the last is the innermost).
std::vector<WindowRef> active_windows();
WindowRef innermost_active();

// The menu item of a window's command id (kMenuCommandBase + n): the
// context menu's items first, then the main menu's popups in order. Null
// for a separator or an id out of range.
const MenuItem* menu_item(const Window& w, int command);
int menu_command(const Window& w, const MenuItem& item);

// Runs an event procedure by name ("" runs nothing), as every event of
// either backend runs: what it changed in the tables is in their files when
// it returns (table::write_pending).
void run_event(std::string_view procedure);
// A grid cell's text confirmed by the user: written into the field of the
// row's record at once, the rows read anew, and in the file on return, as
// after any event.
void confirm_cell(Window& w, Control& c, size_t row, size_t column, std::string_view text);

// Normalises a value set by the program (kit::set "Value") or typed by a
// user for a control kind.
rt::Value value_as_set(const Control& c, const rt::Value& v);
rt::Value value_as_typed(const Control& c, const rt::Value& v);
// The value a control starts with.
rt::Value initial_value(const Control& c);

// Forgets every window (scripted backend's reset).
void forget_windows();

inline constexpr int kControlIdBase = 1000;
inline constexpr size_t kTextBoxLimit = 255;
inline constexpr size_t kEditBoxLimit = 64738;
inline constexpr int kDatePickerHeight = 24;

}  // namespace kit
