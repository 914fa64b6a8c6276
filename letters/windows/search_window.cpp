// FINDLET: the search window. It keeps the kit's left-to-right layout; its
// Arabic captions stand where the coordinates put them, unmirrored.
#include "letters/windows/search_window.h"

#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/search/search_filter.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace letters {

namespace {

using kit::Color;
using kit::ControlKind;

constexpr Color kWindowColour{236, 233, 216};
constexpr Color kCheckColour{164, 247, 185};
const kit::Font kArial14{"Arial", 14};

// Fills what the window's controls share: the owning window, name, kind, rectangle and font. Each
// maker below starts from this definition and then overrides or adds its own fields, so a change
// here reaches all 32 controls.
kit::ControlDef base(const char* name, ControlKind kind, kit::Rect place) {
  kit::ControlDef d;
  d.window = kSearchWindow;
  d.name = name;
  d.kind = kind;
  d.place = place;
  d.font = kArial14;
  return d;
}

// The picture's file name travels in the caption field, and the font set by base is put back to
// its default.
kit::ControlDef picture(const char* name, const char* file, kit::Rect place) {
  kit::ControlDef d = base(name, ControlKind::Picture, place);
  d.caption = file;
  d.font = {};
  return d;
}

kit::ControlDef check_box(const char* name, std::u8string_view caption, kit::Rect place) {
  kit::ControlDef d = base(name, ControlKind::CheckBox, place);
  d.caption = rt::ar(caption);
  d.background = kCheckColour;
  d.foreground = kit::kBlack;
  return d;
}

kit::ControlDef text_box(const char* name, kit::Rect place) {
  kit::ControlDef d = base(name, ControlKind::TextBox, place);
  d.foreground = kit::kBlack;
  d.background = kit::kWhite;
  return d;
}

kit::ControlDef date_picker(const char* name, kit::Rect place) {
  kit::ControlDef d = base(name, ControlKind::DatePicker, place);
  d.background = kit::kWhite;
  d.foreground = kit::kBlack;
  return d;
}

// The click event is the name of a procedure, held as text. The compiler does not check it, so
// renaming a handler such as LETPASS or LETDEL means changing the text in make_controls too.
kit::ControlDef button(const char* name, std::u8string_view caption, const char* click, kit::Rect place) {
  kit::ControlDef d = base(name, ControlKind::Button, place);
  d.caption = rt::ar(caption);
  d.click_event = click;
  return d;
}

kit::ControlDef label(const char* name, std::u8string_view caption, kit::Rect place) {
  kit::ControlDef d = base(name, ControlKind::Label, place);
  d.caption = rt::ar(caption);
  d.foreground = kit::kBlack;
  d.background = kit::kWhite;
  d.transparent = false;
  return d;
}

kit::ControlDef letter_type_list(kit::Rect place) {
  kit::ControlDef d = base("list1", ControlKind::ListBox, place);
  // The second text ends in a space that belongs to the item; code that compares the list's texts
  // has to count with it.
  d.items = {rt::ar(u8"خطاب وارد إلى الفرع"), rt::ar(u8"خطاب صادر من الفرع ")};
  d.selected = 1;
  return d;
}

// The handlers pass this grid's Value straight to table::go_to, so it has to be a record number of
// the table shown here. The columns are listed from left to right with the letter number last, so
// a reader of Arabic meets it first at the right edge. Their widths add up to 1020 in a grid 710
// wide, so they do not all fit at once.
kit::ControlDef result_grid(kit::Rect place) {
  kit::ControlDef d = base(kResultGrid, ControlKind::Grid, place);
  d.alias = "mydata";
  d.columns = {
      {rt::ar(u8"المستلم"), "LETMAN", 200, true},
      {rt::ar(u8"القسم"), "LETDEP", 100, true},
      {rt::ar(u8"تاريخ الصدور"), "LETDATE", 130, true},
      {rt::ar(u8"الجهة"), "LETREGION", 160, true},
      {rt::ar(u8"الموضوع بشأن"), "LETNAME", 330, true},
      {rt::ar(u8"رقم الخطاب"), "LETNUM", 100, true},
  };
  d.foreground = kit::kBlack;
  d.background = kit::kWhite;
  d.grid_lines = true;
  d.whole_row = true;
  d.in_place_edit = true;
  return d;
}

// The order is the order of definition, and the line numbers rise with it from 314 to 526. Names
// are what handlers use to reach a control (LETPASS reads "textpass"), and their numbering has
// gaps. Rows are placed by hand to read from the right: at height 130, check4 stands at 557,
// datepicker1 at 413, lbl1 at 359 and datepicker2 at 225, which gives "from, date, to, date". A
// control that is moved has to keep clear of its neighbours, as nothing here computes positions.
std::vector<SearchControl> make_controls() {
  // Each control's line is the last line of its properties' step.
  return {
      {314, picture("image1", "back.jpg", {0, 0, 800, 600})},
      {320, check_box("check1", u8"رقم الخطاب", {447, 9, 100, 30})},
      {326, check_box("check2", u8"بشأن", {557, 91, 70, 30})},
      {332, check_box("check3", u8"الجهة الصادر منها", {407, 50, 140, 30})},
      {338, check_box("check4", u8"تاريخ الصدور من", {557, 130, 150, 30})},
      {344, check_box("check6", u8"تاريخ التسجيل من", {557, 170, 150, 30})},
      {351, text_box("text1", {303, 8, 130, 30})},
      {358, text_box("text2", {147, 90, 400, 30})},
      {365, date_picker("datepicker1", {413, 130, 130, 24})},
      {372, date_picker("datepicker2", {225, 130, 130, 24})},
      {379, date_picker("datepicker3", {413, 170, 130, 24})},
      {386, date_picker("datepicker4", {225, 170, 130, 24})},
      {394, button("btn1", u8"بحث عن الخطابات المسجلة والتى ينطبق عليها الشروط المحددة فى الأعلى", "DOFILTER",
                   {18, 314, 710, 30})},
      {402, button("btn2", u8"تسجيل إسم المستلم", "LETPASS", {224, 532, 140, 30})},
      {410, button("btnexit", u8"عودة", "WINCLOSE", {15, 533, 140, 30})},
      {417, text_box("text3", {243, 50, 160, 30})},
      {428, result_grid({18, 347, 710, 150})},
      {434, check_box("check8", u8"متابعة السيد رئيس الشركة", {467, 245, 240, 30})},
      {440, check_box("check9", u8"متابعة السيد نائب رئيس الشركة", {227, 244, 220, 30})},
      {446, check_box("check10", u8"متابعة السيد رئيس الفرع", {32, 244, 180, 30})},
      {452, check_box("check11", u8"تاريخ التذكرة من", {559, 206, 150, 30})},
      {459, date_picker("datepicker5", {413, 207, 130, 24})},
      {465, letter_type_list({558, 8, 170, 80})},
      {471, label("lbl1", u8"إلى", {359, 130, 40, 30})},
      {477, label("lbl2", u8"إلى", {359, 168, 40, 30})},
      {483, label("lbl3", u8"إلى", {359, 208, 40, 30})},
      {490, date_picker("datepicker6", {225, 210, 130, 24})},
      {496, check_box("checkdep", u8"القسم", {557, 280, 150, 30})},
      {503, text_box("textdep", {227, 280, 310, 30})},
      {510, text_box("textpass", {374, 533, 350, 30})},
      {518, button("btnedit", u8"شاشة تعديل بيانات الخطاب", "BROWSECLICK", {374, 500, 350, 30})},
      {526, button("btndel", u8"حذف الخطاب", "LETDEL", {224, 500, 140, 30})},
  };
}

}  // namespace

kit::WindowDef search_window() {
  kit::WindowDef w;
  w.name = kSearchWindow;
  w.title = rt::ar(u8"البحث عن خطاب");
  // Only the size, 750 by 607, lasts: FINDLET centres the window before showing it, which replaces
  // the corner at 10, 10.
  w.place = {10, 10, 750, 607};
  w.modal = true;
  w.caption = true;
  // With no system menu, leaving is the task of btnexit, whose click event WINCLOSE releases the
  // window.
  w.system_menu = false;
  w.minimize_box = false;
  w.maximize_box = false;
  w.sizable = false;
  w.background = kWindowColour;
  w.icon = "ZYRTICON";
  return w;
}

const std::vector<SearchControl>& search_window_controls() {
  // Built once, on the first call; each later opening of the window reuses the same definitions,
  // so nothing that varies between openings may be put in them.
  static const std::vector<SearchControl> controls = make_controls();
  return controls;
}

// Resets the filter and the table's position first, then defines, centres and runs the window, so
// a search left from an earlier opening does not carry over.
void FINDLET() {
  // 1. Every letter is shown again: the filter back to "1=1".
  set_module_line(297);
  rt::var_set(kFilterGlobal, rt::Value(kFilterAll));
  // 2. Installed as a search filter with no criterion.
  set_module_line(298);
  // The text is read back from the global, so the installed filter and the global agree.
  install_search_filter(rt::var_value(kFilterGlobal).text());
  // 3. The grid starts on the first record.
  set_module_line(299);
  // Comes after the filter is installed, so the move is made under the new filter and not under
  // the previous one.
  table::go_top();
  // 4. The window and its controls, in definition order.
  set_module_line(307);
  // The window comes before its controls, because each control definition refers to it by name.
  kit::define_window(search_window());
  for (const SearchControl& c : search_window_controls()) {
    // Set before the definition, so that the current module line is that of the control being
    // defined.
    set_module_line(c.line);
    kit::define_control(c.def);
  }
  // 5. Centred on the screen.
  set_module_line(528);
  kit::method(kSearchWindow, "", "Center");
  // 6. Shown; returns when btnexit releases it.
  set_module_line(529);
  // The click handlers run while this call waits, and they move the table's current record; a
  // caller cannot count on the record being the first one afterwards.
  kit::activate(kSearchWindow);
}

}  // namespace letters
