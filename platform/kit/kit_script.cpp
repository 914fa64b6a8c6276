// The scripted backend (host build): values live in the model, a queue of
// user actions plays the user, boxes go to the box handler.
#include "platform/kit/kit_script.h"

#include <deque>

#include "platform/kit/kit_model.h"
#include "platform/kit/kit_native.h"
#include "platform/runtime/text.h"

namespace kit {

// Plays a user against the kit's in-memory model. The functions in script append actions to one
// queue, and native::run_loop takes them from the front until its window is released, so nothing
// queued happens before a window's loop runs. A user action first passes window_taking_input, then
// changes the model directly or runs an event procedure, which may open a further window whose
// nested loop goes on with the same queue. Any action that cannot be done throws ScriptError.
struct NativeWindow {
  std::uintptr_t token = 0;
  std::string title;
  bool enabled = true;
  bool maximized = false;
};
struct NativeControl {
  bool enabled = true;
};
// The model only declares the native structs, so their deletion has to stand here, where the types
// are complete.
void destroy_native(NativeWindow* n) { delete n; }
void destroy_native(NativeControl* n) { delete n; }

namespace {

// Holds either run or step, never both: run_loop tests step first and looks up a window only when
// step is empty.
struct Action {
  std::string window;  // "" for a test's own step
  std::function<void(Window&)> run;
  std::function<void()> step;
};

struct Script {
  std::deque<Action> queue;
  // Only grows, also across reset, so no two windows get the same handle: the first gets 0x1010,
  // the next 0x1020.
  std::uintptr_t next_token = 0x1000;
};
Script& the_script() {
  static Script s;
  return s;
}

[[noreturn]] void fail(const std::string& what) { throw script::ScriptError(what); }

// A user can act only on the innermost active window: the others are
// disabled under it.
Window& window_taking_input(const std::string& name) {
  WindowRef w = find_window(name);
  if (!w || !w->active) fail("window " + name + " is not open");
  if (w != innermost_active()) fail("window " + name + " takes no input while a modal window is open");
  return *w;
}

Control& control_of(Window& w, std::string_view name) {
  Control* c = find_control(w, name);
  if (!c) fail("window " + w.def.name + " has no control " + std::string(name));
  if (!c->native->enabled) fail("control " + c->def.name + " is disabled");
  return *c;
}

// The window's name is resolved when the action's turn comes, not here, so a test may queue
// actions for a window that an earlier action will open.
void queue_action(std::string_view window, std::function<void(Window&)> run) {
  the_script().queue.push_back(Action{std::string(window), std::move(run), nullptr});
}

Control& grid_of(Window& w, std::string_view name) {
  Control& c = control_of(w, name);
  if (!c.grid) fail("control " + c.def.name + " is no grid");
  return c;
}

}  // namespace

// --- the backend

namespace native {

void init() {}

void create_window(Window& w) {
  w.native.reset(new NativeWindow{the_script().next_token += 0x10, w.def.title});
}
void create_control(Window&, Control& c) { c.native.reset(new NativeControl); }
// Nothing to build: choose and press_tool search the menus and the tool bar in the model itself.
void create_menus(Window&) {}
void create_status_bar(Window&) {}
void create_tool_bar(Window&) {}

rt::Value read(Window&, Control& c, Property p) {
  switch (p) {
    case Property::Value:
      return c.value;
    case Property::Caption:
      // A check box's value is its tick, so its caption is kept apart; for the other kinds the
      // value serves as the caption.
      return c.def.kind == ControlKind::CheckBox ? rt::Value(c.def.caption) : c.value;
    case Property::Enabled:
      return rt::Value(c.native->enabled);
  }
  return rt::Value();
}

void write(Window&, Control& c, Property p, const rt::Value& v) {
  switch (p) {
    case Property::Value:
      c.value = v;
      // Labels and buttons keep value and caption equal whichever of the two is written.
      if (c.def.kind == ControlKind::Label || c.def.kind == ControlKind::Button) c.def.caption = v.text();
      break;
    case Property::Caption:
      c.def.caption = v.text();
      if (c.def.kind != ControlKind::CheckBox) c.value = v;
      break;
    case Property::Enabled:
      c.native->enabled = v.logical();
      break;
  }
}

std::string title(Window& w) { return w.native->title; }
void set_title(Window& w, const std::string& t) { w.native->title = t; }

// No display to update, since script::grid_rows reads the grid's rows at the moment it is called.
void grid_changed(Window&, Control&) {}

void show(Window& w) {
  // Only the direct owner is disabled; destroy enables it again. The owner is held weakly, so one
  // already gone is skipped.
  if (WindowRef owner = w.owner.lock()) owner->native->enabled = false;
}

void run_loop(Window& w) {
  // Checked before each action, so once the window is released the remaining actions stay queued
  // for the outer loop.
  while (!w.released) {
    if (the_script().queue.empty()) fail("window " + w.def.name + " waits for the user and nothing is queued");
    Action a = std::move(the_script().queue.front());
    // Taken off the queue before it runs: the action may enter a nested run_loop, which would
    // otherwise find the same action at the front and run it again.
    the_script().queue.pop_front();
    if (a.step) {
      a.step();
      continue;
    }
    a.run(window_taking_input(a.window));
  }
}

void destroy(Window& w) {
  if (WindowRef owner = w.owner.lock()) owner->native->enabled = true;
}

void maximize(Window& w) { w.native->maximized = true; }
void center(Window&) {}
void focus(Window&, Control*) {}
void refresh(Window&) {}
std::uintptr_t handle(Window& w) { return w.native->token; }
// Queued actions run in run_loop alone; a call here plays none of them.
void dispatch_pending() {}
void release_all() {}

}  // namespace native

// --- what a test plays

namespace script {

void reset() {
  the_script().queue.clear();
  forget_windows();
  control_table().clear();
}

void click(std::string_view window, std::string_view control) {
  // The name is copied, because the caller's view may be gone by the time the action runs.
  queue_action(window, [name = std::string(control)](Window& w) {
    Control& c = control_of(w, name);
    // Returns at once, using neither the window nor the control after the event, which may have
    // released them.
    if (c.def.kind == ControlKind::Button) return run_event(c.def.click_event);
    if (c.def.kind == ControlKind::CheckBox) {
      c.value = rt::Value(!c.value.logical());
      return;
    }
    fail("control " + c.def.name + " cannot be clicked");
  });
}

void choose(std::string_view window, std::string_view caption) {
  queue_action(window, [caption = std::string(caption)](Window& w) {
    // The context menu wins when both menus hold the caption. Items without a caption never match,
    // not even when an empty caption is asked for.
    for (const MenuItem& m : w.context_menu)
      if (!m.caption.empty() && m.caption == caption) return run_event(m.action);
    for (const Popup& p : w.main_menu)
      for (const MenuItem& m : p.items)
        if (!m.caption.empty() && m.caption == caption) return run_event(m.action);
    fail("window " + w.def.name + " has no menu item " + caption);
  });
}

void press_tool(std::string_view window, std::string_view button) {
  queue_action(window, [name = std::string(button)](Window& w) {
    if (w.tool_bar)
      for (const ToolButton& b : w.tool_bar->buttons)
        if (rt::same_name(b.name, name)) return run_event(b.action);
    fail("window " + w.def.name + " has no tool button " + name);
  });
}

void type(std::string_view window, std::string_view control, rt::Value value) {
  queue_action(window, [name = std::string(control), value](Window& w) {
    Control& c = control_of(w, name);
    switch (c.def.kind) {
      case ControlKind::TextBox:
      case ControlKind::EditBox:
      case ControlKind::CheckBox:
      case ControlKind::DatePicker:
      case ControlKind::ListBox:
        c.value = value_as_typed(c, value);
        return;
      default:
        fail("nothing can be typed into " + c.def.name);
    }
  });
}

void select_row(std::string_view window, std::string_view grid, long record) {
  queue_action(window, [name = std::string(grid), record](Window& w) {
    Control& c = grid_of(w, name);
    if (!c.grid->row_of(record)) fail("grid " + c.def.name + " shows no row of record " + std::to_string(record));
    // The selection is kept as a record number, not as a row position.
    c.grid->select(record);
  });
}

void edit_cell(std::string_view window, std::string_view grid, int column, std::string text, bool confirm) {
  queue_action(window, [name = std::string(grid), column, text = std::move(text), confirm](Window& w) {
    Control& c = grid_of(w, name);
    if (!c.def.in_place_edit) fail("grid " + c.def.name + " edits no cell");
    std::optional<size_t> row = c.grid->selected_row();
    if (!row) fail("grid " + c.def.name + " has no row selected");
    // Columns count from 1 here and from 0 in GridRows: with three columns, 1 to 3 pass and become
    // 0 to 2. Zero must be refused, as subtracting 1 would give a huge index once cast.
    if (column < 1 || static_cast<size_t>(column) > c.grid->columns().size())
      fail("grid " + c.def.name + " has no column " + std::to_string(column));
    // An Escape changes nothing, yet it still needs an editable grid, a selected row and a valid
    // column.
    if (!confirm) return;
    confirm_cell(w, c, *row, static_cast<size_t>(column - 1), text);
  });
}

void close(std::string_view window) {
  queue_action(window, [](Window& w) {
    if (!w.def.system_menu) fail("window " + w.def.name + " has no close box");
    release(w.def.name);
  });
}

void step(std::function<void()> fn) { the_script().queue.push_back(Action{"", nullptr, std::move(fn)}); }

size_t pending() { return the_script().queue.size(); }

std::vector<std::string> active_windows() {
  std::vector<std::string> names;
  // The qualifier is needed: the bare name would mean this function itself.
  for (const WindowRef& w : kit::active_windows()) names.push_back(w->key);
  return names;
}

bool enabled(std::string_view window) {
  WindowRef w = find_window(window);
  return w && w->native->enabled;
}

std::vector<std::vector<std::string>> grid_rows(std::string_view window, std::string_view grid, size_t rows) {
  WindowRef w = find_window(window);
  if (!w) fail("window " + std::string(window) + " is not defined");
  Control& c = grid_of(*w, grid);
  std::vector<std::vector<std::string>> out;
  // The limit is tested before has_row, so no row past it is searched for. Asking for 3 rows of a
  // grid that has 2 stops at has_row(2) and returns 2.
  for (size_t r = 0; r < rows && c.grid->has_row(r); ++r) {
    std::vector<std::string> cells;
    for (size_t col = 0; col < c.grid->columns().size(); ++col) cells.push_back(c.grid->cell(r, col));
    out.push_back(std::move(cells));
  }
  return out;
}

}  // namespace script
}  // namespace kit
