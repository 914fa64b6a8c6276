#pragma once
// The scripted backend of the window kit (host build only): windows and
// controls keep their values in memory, and a test plays the user by queueing
// actions before it activates a window. An activation runs the queued actions
// in order while its window is active: a main window's loop until the program
// ends, a modal window's loop until the window is released (then the rest of
// the queue is left to the loop that called it). Message boxes go to the box
// handler (kit::set_box_handler), which a test sets to record them.
//
//   kit::script::reset();
//   kit::script::click("winsub", "btn1");     // LETSAVE runs inside the loop
//   kit::script::click("winsub", "btn2");     // WINCLOSE: the loop returns
//   rt::call("NEWLET");
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace kit::script {

// Thrown when an active window waits for the user and nothing is queued, or
// when an action addresses a window that takes no input at that moment (not
// the innermost active window) or a control or command it does not have.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Forgets every window, every queued action and the kit's state (between tests).
void reset();

// User actions, queued.
void click(std::string_view window, std::string_view control);     // button: its click event; check box: toggles
void choose(std::string_view window, std::string_view caption);    // a menu item by caption (context or main menu)
void press_tool(std::string_view window, std::string_view button); // a tool bar button by name
void type(std::string_view window, std::string_view control, rt::Value value);  // as kit::set "Value"
void select_row(std::string_view window, std::string_view grid, long record);   // clicks a grid row
// Edits the cell of the grid's selected row in the column (from 1): confirm
// writes the text into the field and refreshes; otherwise Escape.
void edit_cell(std::string_view window, std::string_view grid, int column, std::string text,
               bool confirm = true);
void close(std::string_view window);  // the caption's close box (needs a system menu)
// Any step of the test, run inside the loop at its turn (to look at values
// while a modal window is open).
void step(std::function<void()> fn);

size_t pending();  // actions still queued

// What the scripted screen shows.
std::vector<std::string> active_windows();  // in activation order, lower-cased
bool enabled(std::string_view window);      // false while a modal window over it is active
// The texts of a grid's rows as shown (first `rows` rows), each row's cells in column order.
std::vector<std::vector<std::string>> grid_rows(std::string_view window, std::string_view grid, size_t rows);

}  // namespace kit::script
