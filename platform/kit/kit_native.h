#pragma once
// What each backend does for the portable part of the kit (kit.cpp):
// kit_script.cpp on the host, kit_win32_*.cpp on Windows.
#include "platform/kit/kit_model.h"

namespace kit::native {

void init();
void create_window(Window& w);  // after its definition; not shown yet
void create_control(Window& w, Control& c);
void create_menus(Window& w);
void create_status_bar(Window& w);
void create_tool_bar(Window& w);

enum class Property { Value, Caption, Enabled };
rt::Value read(Window& w, Control& c, Property p);
void write(Window& w, Control& c, Property p, const rt::Value& v);  // v already normalised
std::string title(Window& w);
void set_title(Window& w, const std::string& title);

// The grid's rows or selection changed: show them.
void grid_changed(Window& w, Control& c);

void show(Window& w);      // modal: disables the owner first
void run_loop(Window& w);  // returns when w is released (or the program ends)
void destroy(Window& w);   // modal: enables the owner again
void maximize(Window& w);
void center(Window& w);
void focus(Window& w, Control* c);  // null: the window
void refresh(Window& w);
std::uintptr_t handle(Window& w);
void dispatch_pending();
// The kit's resources at the program's end (windows, timers, fonts ...).
void release_all();

}  // namespace kit::native
