// The main window and the letters table: the resistance's own code (lines
// 54-133 of the module) and the small handlers around it.
#include "letters/date_text.h"
#include "letters/procedures.h"
#include "letters/windows/right_to_left.h"
#include "letters/settings.h"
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
  rt::set_line(first_line);
  items.push_back({ar(u8"تسجيل خطاب جديد"), "NEWLET"});
  items.push_back(kit::separator());
  rt::set_line(first_line + 2);
  items.push_back({ar(u8"البحث عن الخطابات"), "FINDLET"});
  items.push_back(kit::separator());
  rt::set_line(first_line + 4);
  items.push_back({ar(u8"  خروج من البرنامج"), "MYEXIT"});
  return items;
}

// R3367408220_1(): the main-window procedure, run through its code text.
rt::Value R3367408220_1(rt::Args&) {
  // 1. the date format, before any date is shown
  rt::set_line(54);
  rt::call("DATESETTINGS");
  // 2. the search filter's text: a filter that passes every record
  rt::set_line(55);
  rt::public_define("MYSE");
  rt::set_line(56);
  rt::var_set("MYSE", rt::Value("1=1"));

  // 3. the window, then its context menu, main menu, status bar, tool bar
  rt::set_line(66);
  kit::WindowDef win;
  win.name = "win1";
  win.title = ar(u8"برنامج الارشيف (سجل الخطابات)");
  win.place = {0, 0, 800, 600};
  win.background = kit::Color{64, 128, 128};
  win.icon = "ZYRTICON";
  win.init_event = "OPENDB";
  win.release_event = "CLOSEDB";
  kit::define_window(win);

  rt::set_line(68);
  std::vector<kit::MenuItem> context = commands_with_separators(69);
  rt::set_line(74);
  kit::define_context_menu("win1", context);

  rt::set_line(75);
  std::vector<kit::Popup> menu;
  rt::set_line(76);
  kit::Popup file{ar(u8"ملف"), {}};
  file.items = commands_with_separators(77);
  rt::set_line(82);
  menu.push_back(file);
  rt::set_line(83);
  kit::define_main_menu("win1", menu);

  rt::set_line(84);
  std::vector<kit::StatusItem> status;
  rt::set_line(85);
  status.push_back({kit::StatusKind::Text, "STATUSITEM", credit_text(), 0});
  rt::set_line(86);
  status.push_back({kit::StatusKind::NumLock, "", "", 95});
  status.push_back({kit::StatusKind::CapsLock, "", "", 100});
  status.push_back({kit::StatusKind::Insert, "", "", 75});
  rt::set_line(90);
  status.push_back({kit::StatusKind::Clock, "", "", 70});
  rt::set_line(91);
  status.push_back({kit::StatusKind::Text, "STATUSITEM", date_text(rtl::today()), 100});
  rt::set_line(92);
  kit::define_status_bar("win1", "StatusBar", status);

  rt::set_line(100);
  kit::ToolBarDef tools;
  tools.window = "win1";
  tools.name = "Toolbar1";
  tools.button_width = 100;
  tools.button_height = 20;
  tools.font = {"arial", 18};
  tools.flat = false;
  rt::set_line(107);
  tools.buttons.push_back({"toolbarbtn1", ar(u8"تسجيل"), "wzedit.bmp", ar(u8"تسجيل بيانات خطاب جديد"), "NEWLET"});
  rt::set_line(114);
  tools.buttons.push_back({"toolbarbtn2", ar(u8"بحث"), "wzlocate.bmp",
                           ar(u8"البحث عن خطاب او مجموعة من الخطابات فى قاعدة البيانات"), "FINDLET"});
  rt::set_line(121);
  tools.buttons.push_back({"toolbarbtn3", ar(u8"خروج"), "wzclose.bmp", ar(u8"خروج من البرنامج"), "MYEXIT"});
  rt::set_line(122);
  kit::define_tool_bar(tools);
  // the window's definition ends here; the kit needs no closing call
  rt::set_line(123);

  // 4. maximised, 5. right to left, before it is shown
  rt::set_line(126);
  kit::method("win1", "", "Maximize");
  right_to_left("Win1", 127);

  // 6. shown, OPENDB, the message loop: releasing win1 ends the process here
  rt::set_line(130);
  kit::activate("win1");

  // 7. never reached while the message loop ends the process: the date
  // format once more, as DATESETTINGS sets it
  rt::set_line(132);
  rtl::set_date_format(rtl::century() ? "yyyy/mm/dd" : "yy/mm/dd");
  rt::set_line(133);
  rtl::set_century(true);
  return rt::Value();
}

// DATESETTINGS(): "yyyy/mm/dd" for every date the register shows or stores.
rt::Value DATESETTINGS(rt::Args&) {
  // at start-up the four-digit year is off, so "yy/mm/dd", widened next
  rt::set_line(1030);
  rtl::set_date_format(rtl::century() ? "yyyy/mm/dd" : "yy/mm/dd");
  rt::set_line(1031);
  rtl::set_century(true);
  return rt::Value();
}

// OPENDB(): the main window's initialisation event; the letters table,
// exclusively, in the first work area. A sharing violation fails quietly
// and is not looked at.
rt::Value OPENDB(rt::Args&) {
  rt::set_line(634);
  table::open(kLettersTable, table::Share::Exclusive);
  return rt::Value();
}

// CLOSEDB(): the main window's release event.
rt::Value CLOSEDB(rt::Args&) {
  rt::set_line(637);
  table::close();
  return rt::Value();
}

// MYEXIT(): releasing the main window ends the program inside the kit.
rt::Value MYEXIT(rt::Args&) {
  rt::set_line(135);
  kit::release("win1");
  return rt::Value();
}

}  // namespace

void register_main_window() {
  rt::register_procedures({
      {"R3367408220_1", R3367408220_1},
      {"DATESETTINGS", DATESETTINGS},
      {"OPENDB", OPENDB},
      {"CLOSEDB", CLOSEDB},
      {"MYEXIT", MYEXIT},
  });
}

}  // namespace letters
