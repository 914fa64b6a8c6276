// The main window and the letters table: the resistance's own code (lines
// 1-80 of the module) and the small handlers around it.
#include "letters/date_text.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/settings.h"
#include "letters/windows/right_to_left.h"
#include "platform/kit/kit.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variables.h"
#include "platform/table/table.h"

namespace letters {

namespace {

using rt::ar;

// The three commands of the context menu and of the popup, in that order.
std::vector<kit::MenuItem> commands_with_separators(int first_line) {
  std::vector<kit::MenuItem> items;
  set_module_line(first_line);
  items.push_back({ar(u8"تسجيل خطاب جديد"), "NEWLET"});
  items.push_back(kit::separator());
  set_module_line(first_line + 2);
  items.push_back({ar(u8"البحث عن الخطابات"), "FINDLET"});
  items.push_back(kit::separator());
  set_module_line(first_line + 4);
  items.push_back({ar(u8"  خروج من البرنامج"), "MYEXIT"});
  return items;
}

}  // namespace

// R3367408220_1(): the main-window procedure, run through its code text.
void R3367408220_1() {
  // 1. the date format, before any date is shown
  set_module_line(1);
  rt::call("DATESETTINGS");
  // 2. the search filter's text: a filter that passes every record
  set_module_line(2);
  rt::public_define("MYSE");
  set_module_line(3);
  rt::var_set("MYSE", rt::Value("1=1"));

  // 3. the window, then its context menu, main menu, status bar, tool bar
  set_module_line(13);
  kit::WindowDef win;
  win.name = "win1";
  win.title = ar(u8"برنامج الارشيف (سجل الخطابات)");
  win.place = {0, 0, 800, 600};
  win.background = kit::Color{64, 128, 128};
  win.icon = "ZYRTICON";
  win.init_event = "OPENDB";
  win.release_event = "CLOSEDB";
  kit::define_window(win);

  set_module_line(15);
  std::vector<kit::MenuItem> context = commands_with_separators(16);
  set_module_line(21);
  kit::define_context_menu("win1", context);

  set_module_line(22);
  std::vector<kit::Popup> menu;
  set_module_line(23);
  kit::Popup file{ar(u8"ملف"), {}};
  file.items = commands_with_separators(24);
  set_module_line(29);
  menu.push_back(file);
  set_module_line(30);
  kit::define_main_menu("win1", menu);

  set_module_line(31);
  std::vector<kit::StatusItem> status;
  set_module_line(32);
  status.push_back({kit::StatusKind::Text, "STATUSITEM", credit_text(), 0});
  set_module_line(33);
  status.push_back({kit::StatusKind::NumLock, "", "", 95});
  status.push_back({kit::StatusKind::CapsLock, "", "", 100});
  status.push_back({kit::StatusKind::Insert, "", "", 75});
  set_module_line(37);
  status.push_back({kit::StatusKind::Clock, "", "", 70});
  set_module_line(38);
  status.push_back({kit::StatusKind::Text, "STATUSITEM", date_text(rtl::today()), 100});
  set_module_line(39);
  kit::define_status_bar("win1", "StatusBar", status);

  set_module_line(47);
  kit::ToolBarDef tools;
  tools.window = "win1";
  tools.name = "Toolbar1";
  tools.button_width = 100;
  tools.button_height = 20;
  tools.font = {"arial", 18};
  tools.flat = false;
  set_module_line(54);
  tools.buttons.push_back({"toolbarbtn1", ar(u8"تسجيل"), "wzedit.bmp", ar(u8"تسجيل بيانات خطاب جديد"), "NEWLET"});
  set_module_line(61);
  tools.buttons.push_back({"toolbarbtn2", ar(u8"بحث"), "wzlocate.bmp",
                           ar(u8"البحث عن خطاب او مجموعة من الخطابات فى قاعدة البيانات"), "FINDLET"});
  set_module_line(68);
  tools.buttons.push_back({"toolbarbtn3", ar(u8"خروج"), "wzclose.bmp", ar(u8"خروج من البرنامج"), "MYEXIT"});
  set_module_line(69);
  kit::define_tool_bar(tools);
  // the window's definition ends here; the kit needs no closing call
  set_module_line(70);

  // 4. maximised, 5. right to left, before it is shown
  set_module_line(73);
  kit::method("win1", "", "Maximize");
  right_to_left("Win1", 74);

  // 6. shown, OPENDB, the message loop: releasing win1 ends the process here
  set_module_line(77);
  kit::activate("win1");

  // 7. never reached while the message loop ends the process: the date
  // format once more, as DATESETTINGS sets it
  set_module_line(79);
  rtl::set_date_format(rtl::century() ? "yyyy/mm/dd" : "yy/mm/dd");
  set_module_line(80);
  rtl::set_century(true);
}

// DATESETTINGS(): "yyyy/mm/dd" for every date the register shows or stores.
void DATESETTINGS() {
  // at start-up the four-digit year is off, so "yy/mm/dd", widened next
  set_module_line(977);
  rtl::set_date_format(rtl::century() ? "yyyy/mm/dd" : "yy/mm/dd");
  set_module_line(978);
  rtl::set_century(true);
}

// OPENDB(): the main window's initialisation event; the letters table,
// exclusively, in the first work area. A sharing violation fails quietly
// and is not looked at.
void OPENDB() {
  set_module_line(581);
  table::open(kLettersTable, table::Share::Exclusive);
}

// CLOSEDB(): the main window's release event.
void CLOSEDB() {
  set_module_line(584);
  table::close();
}

// MYEXIT(): releasing the main window ends the program inside the kit.
void MYEXIT() {
  set_module_line(82);
  kit::release("win1");
}

}  // namespace letters
