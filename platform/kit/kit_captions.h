#pragma once
// How the captions of a window's controls fit the room the controls give
// them, measured as the Win32 backend draws them: shaped text at each
// control's own font. Windows build only.
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct CaptionRoom {
  std::string control;                     // the control's name
  std::string text;                        // the caption, code page 1256
  int needed_width = 0, room_width = 0;    // the widest line as drawn; the control's room
  int needed_height = 0, room_height = 0;  // the lines' height; the control's room
  bool fits() const { return needed_width <= room_width && needed_height <= room_height; }
};

// Every caption of the window's controls: a label's, check box's or
// button's caption, each item of a list box, each column header of a grid.
std::vector<CaptionRoom> caption_rooms(std::string_view window);

// A text drawn as a label, button or check box draws its caption (its font,
// its room, its drawing function) on a white bitmap of the control's size:
// one string per pixel row, '#' where the text left ink. Empty for other
// controls.
std::vector<std::string> caption_ink(std::string_view window, std::string_view control, std::string_view text);

}  // namespace kit
