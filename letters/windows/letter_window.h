#pragma once
// The letter window: the 27 controls that the new-letter window and the edit
// window share, defined in one order for both.
#include <string>

namespace letters {

// What differs between the two windows.
struct LetterWindow {
  const char* name;     // "winsub", "winsub2"
  std::string title;    // code page 1256
  int height;           // 611, 624
  std::string save_caption;
  int buttons_row;      // 530, 540
  const char* save_event;   // "LETSAVE", "LETEDITSAVE"
  const char* back_event;   // "WINCLOSE", "WINCLOSE2"
};

// Lines of the module where the window's definition stands.
struct LetterWindowLines {
  int window;         // the window itself
  int first_control;  // the first control's "Define ..." line
};

// Called for each date picker right after its definition, on the line of
// its value setting (the edit window loads the stored date there).
using DatePickerHook = void (*)(const char* window, const char* control, int line);

// The new-letter window's and the edit window's settings.
LetterWindow new_letter_window();
LetterWindow edit_letter_window();

// Defines the window and its controls; returns the line after the last
// control (the window's end).
int define_letter_window(const LetterWindow& w, LetterWindowLines lines, DatePickerHook on_date_picker = nullptr);

}  // namespace letters
