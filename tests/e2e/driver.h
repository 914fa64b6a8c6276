#pragma once
// Drives a running kit program from another process, as a user would: finds
// its windows and controls by their kit names (the window properties
// "KitWindow" and "KitName", global atoms of the lower-cased names), types,
// clicks, picks dates, list items and grid rows, answers message boxes and
// takes screenshots of the (virtual) display.
//
// Messages that carry pointers (date pickers, list views) do not cross
// process boundaries by themselves: their buffers are placed in the target
// process with VirtualAllocEx.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// A program started for a test; killed at the end of the test if it still runs.
class Program {
 public:
  Program(const std::wstring& exe, const std::wstring& dir, const std::wstring& args = L"");
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return m_info.hProcess != nullptr; }
  bool running() const;
  // The exit code, or -1 when the program is still running after timeout_ms.
  long wait_exit(DWORD timeout_ms);
  // Ends it at once, as a crash or the task manager does (TerminateProcess),
  // and waits until it is gone; false when it was not running.
  bool end_hard();
  DWORD id() const { return m_info.dwProcessId; }
  HANDLE handle() const { return m_info.hProcess; }

 private:
  PROCESS_INFORMATION m_info{};
};

// Memory in the target process for one pointer message.
class RemoteBuffer {
 public:
  RemoteBuffer(HANDLE process, size_t size);
  ~RemoteBuffer();
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  void* address() const { return m_address; }
  bool write(const void* data, size_t size, size_t offset = 0);
  bool read(void* data, size_t size, size_t offset = 0) const;

 private:
  HANDLE m_process;
  void* m_address;
};

std::wstring widen(std::string_view cp1256);
std::string narrow(std::wstring_view utf16);  // to code page 1256
// A Linux path of the build as the Windows path Wine maps it to (Z:\...).
std::wstring wine_path(std::string_view unix_path);

// Kit names of windows and controls ("" when the window has none).
std::string kit_window_name(HWND window);
std::string kit_control_name(HWND control);

// The visible top-level kit window of that name belonging to the process;
// waits up to timeout_ms. Null when there is none.
HWND wait_window(const Program& program, std::string_view name, DWORD timeout_ms = 15000);
// Waits until no visible top-level kit window of that name exists.
bool wait_window_gone(const Program& program, std::string_view name, DWORD timeout_ms = 15000);
// A child control by its kit name (searches all descendants). Null if none.
HWND control(HWND window, std::string_view name);

std::string text(HWND window);  // WM_GETTEXT, as code page 1256
void set_text(HWND window, std::string_view cp1256);
// Posts the button's click to its parent, so a handler that opens a modal
// window or a message box does not block the driver.
void click(HWND button);
// Clicks and returns when the handler has finished: only for handlers that
// open no window or box. (A posted click could otherwise be overtaken by
// the driver's next sent message.)
void press(HWND button);
// A command (menu item, tool-bar button) posted to a window.
void command(HWND window, int id);
void set_check(HWND check_box, bool on);
bool checked(HWND check_box);
// List box selection by item number from 1 (0: none).
void select_item(HWND list_box, int item);
int selected_item(HWND list_box);

struct Day {
  int year, month, day;
};
bool set_date(const Program& program, HWND picker, Day day);
Day date_of(const Program& program, HWND picker);

// The record grid (a report list view).
int grid_rows(HWND grid);
int grid_selected_row(HWND grid);  // from 0; -1 for none
std::string grid_cell(const Program& program, HWND grid, int row, int column);
std::vector<std::string> grid_row(const Program& program, HWND grid, int row, int columns);
// Selects a row as a click on it does.
bool grid_click_row(const Program& program, HWND grid, int row);
// Double-clicks a cell, types the text into the editor that opens and
// confirms with Enter (or cancels with Escape).
bool grid_edit_cell(const Program& program, HWND grid, int row, int column, std::string_view cp1256,
                    bool confirm = true);
void key(HWND window, WORD virtual_key);

// Status bar parts (from 0) and tool bar buttons.
int status_parts(HWND bar);
std::string status_text(const Program& program, HWND bar, int part);
int tool_buttons(HWND bar);

// Message boxes (dialog class "#32770") by title.
HWND wait_box(const Program& program, std::string_view title, DWORD timeout_ms = 15000);
std::string box_text(HWND box);  // the message, without the button captions
void answer_box(HWND box);       // presses OK and waits until the box is gone

// Window style bits.
LONG ex_style(HWND window);
LONG style(HWND window);

// Saves the whole virtual display as a PNG file.
bool screenshot(const std::wstring& png_path);

// Waits a little for the program to process what was posted.
void settle(DWORD ms = 300);

}  // namespace e2e
