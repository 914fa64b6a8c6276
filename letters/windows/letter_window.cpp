/*
 * Builds the letter window from one static table of controls, so the new-letter and edit windows
 * share layout, names and Tab order. define_letter_window defines the window, then walks the table
 * once, and control_of turns each row into a definition, filling in what differs from
 * LetterWindow. The module line advances along the walk, so the table's order also fixes the line
 * numbers. Activation is left to the caller, which can load values first, as EDITLET does.
 */
#include "letters/windows/letter_window.h"

#include <optional>
#include <vector>

#include "letters/module_lines.h"
#include "platform/kit/kit.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/text.h"

namespace letters {

namespace {

using kit::Color;
using kit::ControlKind;
using rt::ar;

constexpr Color kWindowColour{236, 233, 216};
constexpr Color kCheckColour{164, 247, 185};

// The place is column, row, width, height; a button's row of 0 is only a placeholder that
// control_of replaces.
struct ControlRow {
  const char* name;
  ControlKind kind;
  const char8_t* caption;  // Label, CheckBox, Button; Picture: the file
  kit::Rect place;
};

// The controls in definition order, which is also the Tab order. The two
// buttons' captions, rows and events come from the window.
const std::vector<ControlRow>& rows() {
  // The names are keys: letter_record.h and EDITLET reach the controls by them, so a renamed row
  // must be renamed there too.
  static const std::vector<ControlRow> table = {
      {"image1", ControlKind::Picture, u8"back.jpg", {0, 0, 800, 600}},
      {"lbl1", ControlKind::Label, u8"رقم الخطاب", {544, 64, 170, 50}},
      {"lbl2", ControlKind::Label, u8"الموضوع بشأن", {545, 111, 170, 30}},
      {"lbl3", ControlKind::Label, u8"تاريخ صدور الخطاب", {542, 226, 170, 30}},
      {"lbl4", ControlKind::Label, u8"الجهة الصادر منها الخطاب", {543, 183, 170, 20}},
      {"text1", ControlKind::TextBox, u8"", {336, 64, 200, 30}},
      {"text2", ControlKind::TextBox, u8"", {285, 178, 250, 30}},
      {"datepicker1", ControlKind::DatePicker, u8"", {394, 228, 140, 24}},
      {"btn1", ControlKind::Button, u8"", {366, 0, 170, 30}},
      {"btn2", ControlKind::Button, u8"عودة", {170, 0, 170, 30}},
      {"edit1", ControlKind::EditBox, u8"", {116, 102, 420, 60}},
      {"edit2", ControlKind::EditBox, u8"", {77, 405, 460, 80}},
      {"lbl5", ControlKind::Label, u8"ملاحظات", {544, 421, 70, 30}},
      {"list1", ControlKind::ListBox, u8"", {336, 7, 200, 50}},
      {"lbl6", ControlKind::Label, u8"تصنيف الخطاب", {544, 19, 130, 30}},
      {"check8", ControlKind::CheckBox, u8"السيد رئيس الشركة", {544, 302, 180, 30}},
      {"check9", ControlKind::CheckBox, u8"السيد نائب رئيس الشركة", {543, 334, 180, 30}},
      {"check10", ControlKind::CheckBox, u8"السيد رئيس الفرع", {544, 368, 180, 30}},
      {"text8", ControlKind::TextBox, u8"", {78, 302, 460, 30}},
      {"text9", ControlKind::TextBox, u8"", {78, 334, 460, 30}},
      {"text10", ControlKind::TextBox, u8"", {78, 370, 460, 30}},
      {"lbl8", ControlKind::Label, u8"متابعة", {598, 274, 50, 20}},
      {"lbl9", ControlKind::Label, u8"الاجراء/ ما تم", {266, 270, 90, 30}},
      {"datepicker2", ControlKind::DatePicker, u8"", {117, 232, 140, 24}},
      {"lbl10", ControlKind::Label, u8"تاريخ التذكرة", {268, 227, 80, 30}},
      {"lbldep", ControlKind::Label, u8"القسم", {543, 493, 170, 30}},
      {"textdep", ControlKind::TextBox, u8"", {76, 494, 460, 30}},
  };
  return table;
}

// Copies what the row holds, then adds what its kind needs. A picture gets no font or colours, and
// its caption is the file name.
kit::ControlDef control_of(const LetterWindow& w, const ControlRow& row) {
  kit::ControlDef def;
  def.window = w.name;
  def.name = row.name;
  def.kind = row.kind;
  def.place = row.place;
  def.caption = ar(row.caption);
  if (row.kind != ControlKind::Picture) def.font = {"Arial", 14};
  switch (row.kind) {
    case ControlKind::Label:
      def.transparent = true;
      def.foreground = kit::kBlack;
      def.background = kWindowColour;
      break;
    case ControlKind::TextBox:
    case ControlKind::EditBox:
    case ControlKind::DatePicker:
      def.foreground = kit::kBlack;
      def.background = kit::kWhite;
      break;
    case ControlKind::CheckBox:
      def.foreground = kit::kBlack;
      def.background = kCheckColour;
      break;
    case ControlKind::ListBox:
      // The first of the two entries starts selected; EDITLET later replaces the selection with
      // the stored LETTYPE.
      def.items = {ar(u8"خطاب وارد إلى الفرع"), ar(u8"خطاب صادر من الفرع ")};
      def.selected = 1;
      break;
    case ControlKind::Button:
      def.place.row = w.buttons_row;
      // btn1 saves and takes its caption from the window; any other button is the way back and
      // keeps the table's caption.
      if (std::string_view(row.name) == "btn1") {
        def.caption = w.save_caption;
        def.click_event = w.save_event;
      } else {
        def.click_event = w.back_event;
      }
      break;
    default:
      break;
  }
  return def;
}

}  // namespace

// The window must be defined before its controls, which refer to it by name.
int define_letter_window(const LetterWindow& w, LetterWindowLines lines, DatePickerHook on_date_picker) {
  set_module_line(lines.window);
  kit::WindowDef win;
  win.name = w.name;
  win.title = w.title;
  win.place = {10, 10, 750, w.height};
  win.modal = true;
  // fixed size, a caption, no system menu and so no close box
  win.caption = true;
  win.system_menu = false;
  win.minimize_box = false;
  win.maximize_box = false;
  win.sizable = false;
  win.background = kWindowColour;
  win.icon = "ZYRTICON";
  kit::define_window(win);

  // each control: its "Define" line, a click event's line for a button, then
  // six lines of properties, on the first of which the definition stands
  // (the picture's seven lines are all properties)
  int line = lines.first_control;
  for (const ControlRow& row : rows()) {
    line += row.kind == ControlKind::Button ? 2 : 1;
    set_module_line(line);
    kit::define_control(control_of(w, row));
    if (row.kind == ControlKind::DatePicker && on_date_picker) on_date_picker(w.name, row.name, line + 1);
    line += 6;
  }
  return line;
}

}  // namespace letters
