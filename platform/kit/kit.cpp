// The portable part of the window kit: the registry of windows by name,
// definitions, properties, methods, activation and the program's end. What
// is drawn on a screen is the backend's (kit_native.h).
#include "platform/kit/kit.h"

#include <algorithm>
#include <cstdio>

#include "platform/rtl/dates.h"
#include "platform/kit/kit_model.h"
#include "platform/kit/kit_native.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/process.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace kit {

namespace {

// A window is in activation from activate() until drop() takes it out of both lists. The
// references are shared, so one held by a running call keeps the window alive after its removal.
struct Registry {
  std::vector<WindowRef> windows;     // defined, not released; definition order
  std::vector<WindowRef> activation;  // active ones, innermost last
  // True while end_program() runs the release events; release() does nothing during that time.
  bool ending = false;
};
Registry& registry() {
  static Registry r;
  return r;
}

std::string key_of(std::string_view name) { return rt::lower(rt::trim(name)); }

// Pass a reference of the caller's own, not an element of either list: std::erase compares against
// w while it moves the elements.
void drop(const WindowRef& w) {
  auto& r = registry();
  std::erase(r.windows, w);
  std::erase(r.activation, w);
}

// Ten significant digits without trailing zeros: 3.0 gives "3", 0.5 gives "0.5", and 12345678901
// turns to exponent form, "1.23456789e+10".
std::string number_text(double n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", n);
  return buf;
}

// Only texts and numbers have a text form here; a logical or a date gives the empty text.
std::string as_text(const rt::Value& v) {
  if (v.is_text()) return v.text();
  if (v.is_number()) return number_text(v.number());
  return std::string();
}

bool is_captioned(ControlKind k) {
  return k == ControlKind::Label || k == ControlKind::Button || k == ControlKind::CheckBox;
}

// Does not return for an unknown property. "Caption" of a kind without one, such as a text box,
// falls through to the fatal error too.
native::Property property_of(std::string_view name, Window& w, Control& c) {
  if (rt::same_name(name, "Value")) return native::Property::Value;
  if (rt::same_name(name, "Caption") && is_captioned(c.def.kind)) return native::Property::Caption;
  if (rt::same_name(name, "Enabled")) return native::Property::Enabled;
  fatal_error("Unknown property " + std::string(name) + " of control " + c.def.name + " in window " +
              w.def.name);
}

// The grid's selection after its rows were read anew: the record selected
// before where it still passes, else the table's current record where it
// passes, else the first row, else none.
void reselect(Control& c) {
  GridRows& g = *c.grid;
  long keep = g.selected();
  if (keep > 0 && g.row_of(keep)) return;
  long current = g.current_record();
  if (current > 0 && g.row_of(current)) {
    g.select(current);
    return;
  }
  g.select(g.has_row(0) ? g.record(0) : 0);
}

// The order matters: reselect() checks records against the rows just read, and the backend is told
// only once rows and selection agree.
void refresh_grid(Window& w, Control& c) {
  c.grid->reload();
  reselect(c);
  native::grid_changed(w, c);
}

}  // namespace

// --- model lookups

WindowRef find_window(std::string_view name) {
  // Stored keys are already trimmed and lower-cased, so the name is brought to the same form once
  // and then compared exactly.
  std::string key = key_of(name);
  for (const WindowRef& w : registry().windows)
    if (w->key == key) return w;
  return nullptr;
}

Control* find_control(Window& w, std::string_view name) {
  for (auto& c : w.controls)
    if (rt::same_name(rt::trim(name), c->def.name)) return c.get();
  return nullptr;
}

WindowRef window_named(std::string_view name) {
  WindowRef w = find_window(name);
  if (!w) fatal_error("Window " + std::string(name) + " not defined");
  return w;
}

Control& control_named(Window& w, std::string_view name) {
  Control* c = find_control(w, name);
  if (!c) fatal_error("Control " + std::string(name) + " not defined in window " + w.def.name);
  return *c;
}

std::vector<WindowRef> windows() { return registry().windows; }
std::vector<WindowRef> active_windows() { return registry().activation; }
WindowRef innermost_active() {
  auto& a = registry().activation;
  return a.empty() ? nullptr : a.back();
}

// Counts through the context menu, then the popups, separators included. With 2 context items and
// a first popup of 3, command 41003 gives n = 3, the popup's second item. A separator, or a number
// outside the range, gives null.
const MenuItem* menu_item(const Window& w, int command) {
  int n = command - kMenuCommandBase;
  if (n < 0) return nullptr;
  const MenuItem* found = nullptr;
  int i = 0;
  auto visit = [&](const MenuItem& item) {
    if (i++ == n) found = &item;
  };
  for (const MenuItem& item : w.context_menu) visit(item);
  for (const Popup& p : w.main_menu)
    for (const MenuItem& item : p.items) visit(item);
  if (found && found->caption.empty() && found->action.empty()) return nullptr;
  return found;
}

// The inverse of menu_item(), and it must count in the same order. Items are matched by address,
// since separators are all alike, so the item must be the window's own; a copy gives 0.
int menu_command(const Window& w, const MenuItem& item) {
  int i = 0;
  for (const MenuItem& m : w.context_menu) {
    if (&m == &item) return kMenuCommandBase + i;
    ++i;
  }
  for (const Popup& p : w.main_menu)
    for (const MenuItem& m : p.items) {
      if (&m == &item) return kMenuCommandBase + i;
      ++i;
    }
  return 0;
}

// What a handler appended or changed is in the tables' files when it
// returns to the message loop: a kill from then on loses none of it, and
// the loop itself writes nothing.
void run_event(std::string_view procedure) {
  if (rt::trim(procedure).empty()) return;
  rt::call(rt::trim(procedure));
  table::write_pending();
}

void confirm_cell(Window& w, Control& c, size_t row, size_t column, std::string_view text) {
  c.grid->write(row, column, text);
  refresh_grid(w, c);
  table::write_pending();
}

rt::Value initial_value(const Control& c) {
  switch (c.def.kind) {
    case ControlKind::TextBox:
    case ControlKind::EditBox:
      return rt::Value(std::string());
    case ControlKind::CheckBox:
      return rt::Value(false);
    case ControlKind::DatePicker:
      return rt::Value(rtl::today());
    case ControlKind::ListBox: {
      int n = c.def.selected;
      // A preset outside the list counts as no selection: with 3 items, 3 stays 3 and 4 becomes 0.
      return rt::Value(n >= 1 && n <= static_cast<int>(c.def.items.size()) ? n : 0);
    }
    case ControlKind::Grid:
      return rt::Value(0);
    default:
      return rt::Value(c.def.caption);
  }
}

// Differs from value_as_set() only for a text box, where trailing blanks are kept.
rt::Value value_as_typed(const Control& c, const rt::Value& v) {
  switch (c.def.kind) {
    case ControlKind::TextBox:
      return rt::Value(as_text(v).substr(0, kTextBoxLimit));
    case ControlKind::EditBox:
      return rt::Value(as_text(v).substr(0, kEditBoxLimit));
    default:
      return value_as_set(c, v);
  }
}

rt::Value value_as_set(const Control& c, const rt::Value& v) {
  switch (c.def.kind) {
    case ControlKind::TextBox:
      // The blanks go before the cut, so a text longer than the limit can still end in a blank
      // where it was cut.
      return rt::Value(rt::trim_end(as_text(v)).substr(0, kTextBoxLimit));
    case ControlKind::EditBox:
      return rt::Value(as_text(v).substr(0, kEditBoxLimit));
    case ControlKind::CheckBox:
      // A number is true unless 0; a value that is neither logical nor number is false.
      return rt::Value(v.is_logical() ? v.logical() : v.is_number() && v.number() != 0);
    case ControlKind::DatePicker:
      return rt::Value(v.is_date() && !v.date().empty() ? v.date() : rtl::today());
    case ControlKind::ListBox: {
      // The fraction is dropped before the range check, so 2.7 selects item 2 and 0.9 selects
      // none.
      long n = v.is_number() ? static_cast<long>(v.number()) : 0;
      return rt::Value(n >= 1 && n <= static_cast<long>(c.def.items.size()) ? n : 0L);
    }
    default:
      return rt::Value(as_text(v));
  }
}

// Empties the model alone: no release event runs and the backend is not called.
void forget_windows() {
  auto& r = registry();
  r.activation.clear();
  r.windows.clear();
  r.ending = false;
}

// --- definitions

void define_window(const WindowDef& def) {
  // Marking the old window released lets an activate() still inside its initialisation event
  // return without starting a loop. The local reference keeps the window alive through destroy and
  // drop.
  if (WindowRef old = find_window(def.name)) {
    // A window defined anew: the earlier one goes first.
    old->released = true;
    native::destroy(*old);
    drop(old);
  }
  auto w = std::make_shared<Window>();
  w->def = def;
  w->key = key_of(def.name);
  registry().windows.push_back(w);
  native::create_window(*w);
}

void define_control(const ControlDef& def) {
  WindowRef w = window_named(def.window);
  if (find_control(*w, def.name))
    fatal_error("Control " + def.name + " defined twice in window " + w->def.name);
  auto c = std::make_unique<Control>();
  c->def = def;
  if (def.kind == ControlKind::DatePicker) c->def.place.height = kDatePickerHeight;
  // Ids follow the order of definition: the third control gets kControlIdBase + 2. The id must be
  // taken before the control is added to the list.
  c->id = kControlIdBase + static_cast<int>(w->controls.size());
  c->value = initial_value(*c);
  if (def.kind == ControlKind::Grid) {
    // The grid has its rows and first selection before the backend creates the control below.
    c->grid = std::make_unique<GridRows>(def.alias, def.columns);
    reselect(*c);
  }
  // The move hands over only the pointer; the control stays where it is, so this reference remains
  // valid.
  Control& ref = *c;
  w->controls.push_back(std::move(c));
  native::create_control(*w, ref);
}

void define_context_menu(std::string_view window, std::vector<MenuItem> items) {
  WindowRef w = window_named(window);
  // The number of context items shifts the command ids of the main menu, which are counted after
  // them.
  w->context_menu = std::move(items);
  native::create_menus(*w);
}

void define_main_menu(std::string_view window, std::vector<Popup> popups) {
  WindowRef w = window_named(window);
  w->main_menu = std::move(popups);
  native::create_menus(*w);
}

void define_status_bar(std::string_view window, std::string_view name, std::vector<StatusItem> items) {
  WindowRef w = window_named(window);
  w->status_name = std::string(name);
  w->status_items = std::move(items);
  native::create_status_bar(*w);
}

void define_tool_bar(const ToolBarDef& def) {
  WindowRef w = window_named(def.window);
  w->tool_bar = def;
  native::create_tool_bar(*w);
}

// --- activation and release

void activate(std::string_view window) {
  // This reference must last for the whole call: release() drops the window from the registry
  // while the loop below is running, and its definition is still read afterwards.
  WindowRef w = window_named(window);
  // Activating an active window again runs neither its event nor a second loop.
  if (w->active) return;
  auto& r = registry();
  // Must come before the window joins the activation list, or it would find itself as its owner.
  if (w->def.modal) w->owner = innermost_active();
  w->active = true;
  r.activation.push_back(w);
  native::show(*w);
  run_event(w->def.init_event);
  // The initialisation event may have released the window; a loop must not start for it then.
  if (w->released) return;
  native::run_loop(*w);
  // The main window's loop ends only with the program.
  if (!w->def.modal) end_program();
}

bool window_exists(std::string_view window) { return find_window(window) != nullptr; }

std::uintptr_t window_handle(std::string_view window) {
  WindowRef w = find_window(window);
  return w ? native::handle(*w) : 0;
}

void release(std::string_view window) {
  if (registry().ending) return;  // the program's end releases everything
  WindowRef w = window_named(window);
  // Does not return: releasing a non-modal window ends the program, even when it was never
  // activated.
  if (!w->def.modal) end_program();
  if (w->released) return;
  // Set before the event runs, so a release event that releases its own window again returns at
  // the check above instead of recursing.
  w->released = true;
  // A window defined but never activated goes without its release event.
  if (w->active) run_event(w->def.release_event);
  native::destroy(*w);
  drop(w);
}

[[noreturn]] void end_program() {
  auto& r = registry();
  // A call from within a release event finds the flag set and goes straight to ending the process.
  if (!r.ending) {
    r.ending = true;
    // Innermost first: a modal window's release event sees its owner still there.
    std::vector<WindowRef> active = r.activation;
    // Walks a copy, because an event may change the activation list; the copied references also
    // keep each window alive meanwhile.
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
      (*it)->released = true;
      run_event((*it)->def.release_event);
    }
    native::release_all();
    release_hotkeys_and_fonts();
    control_table().clear();
    r.activation.clear();
    r.windows.clear();
    // Tables close after the release events, which can therefore still use them.
    table::close_all();
    r.ending = false;
  }
  rt::end_process(0, rt::EndKind::Immediate);
}

[[noreturn]] void fatal_error(std::string_view text) {
  std::string t(text);
  // The value returned here identifies the log entry to the three calls that follow.
  rt::Value log = rt::call("HTML_ERRORLOG");
  rt::call("HTML_LINETEXT", {log, rt::Value(t)});
  rt::call("HTML_LINE", {log});
  rt::call("HTML_END", {log});
  rt::call("SHOWERROR", {rt::Value(t)});
  // Keeps the promise not to return, should SHOWERROR come back.
  rt::end_process(0, rt::EndKind::Immediate);
}

// --- properties and methods

rt::Value get(std::string_view window, std::string_view control, std::string_view property) {
  WindowRef w = window_named(window);
  if (rt::trim(control).empty()) {
    if (rt::same_name(property, "Caption")) return rt::Value(native::title(*w));
    fatal_error("Unknown property " + std::string(property) + " of window " + w->def.name);
  }
  Control& c = control_named(*w, control);
  native::Property p = property_of(property, *w, c);
  // A grid's value comes from its row model, not from the backend.
  if (p == native::Property::Value && c.grid) return rt::Value(c.grid->selected());
  return native::read(*w, c, p);
}

void set(std::string_view window, std::string_view control, std::string_view property,
         const rt::Value& value) {
  WindowRef w = window_named(window);
  if (rt::trim(control).empty()) {
    if (rt::same_name(property, "Caption")) return native::set_title(*w, as_text(value));
    fatal_error("Unknown property " + std::string(property) + " of window " + w->def.name);
  }
  Control& c = control_named(*w, control);
  native::Property p = property_of(property, *w, c);
  if (p == native::Property::Value && c.grid) {
    long record = value.is_number() ? static_cast<long>(value.number()) : 0;
    // A record that does not pass leaves the present selection alone; a value that is not a number
    // counts as record 0.
    if (!c.grid->record_passes(record)) return;
    c.grid->select(record);
    native::grid_changed(*w, c);
    return;
  }
  // The backend receives a value already normalised for the property. For Enabled, anything but a
  // logical counts as true, even the number 0.
  rt::Value v;
  if (p == native::Property::Value)
    v = value_as_set(c, value);
  else if (p == native::Property::Enabled)
    v = rt::Value(value.is_logical() ? value.logical() : true);
  else
    v = rt::Value(as_text(value));
  native::write(*w, c, p, v);
}

void method(std::string_view window, std::string_view control, std::string_view name) {
  WindowRef w = window_named(window);
  if (rt::trim(control).empty()) {
    if (rt::same_name(name, "Release")) return release(window);
    if (rt::same_name(name, "Maximize")) return native::maximize(*w);
    if (rt::same_name(name, "Center")) return native::center(*w);
    if (rt::same_name(name, "SetFocus")) return native::focus(*w, nullptr);
    if (rt::same_name(name, "Refresh")) {
      // Each grid re-reads its rows before the window itself is refreshed.
      for (auto& c : w->controls)
        if (c->grid) refresh_grid(*w, *c);
      return native::refresh(*w);
    }
    fatal_error("Unknown method " + std::string(name) + " of window " + w->def.name);
  }
  Control& c = control_named(*w, control);
  if (rt::same_name(name, "SetFocus")) return native::focus(*w, &c);
  if (rt::same_name(name, "Refresh")) {
    // For controls other than grids, Refresh is accepted and does nothing.
    if (c.grid) refresh_grid(*w, c);
    return;
  }
  fatal_error("Unknown method " + std::string(name) + " of control " + c.def.name);
}

void init() { native::init(); }

void dispatch_pending() { native::dispatch_pending(); }

}  // namespace kit
