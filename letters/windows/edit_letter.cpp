// The edit window: one registered letter, its changes written back into the
// same record (lines 586-854 of the module).
#include "letters/date_text.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/windows/letter_window.h"
#include "letters/windows/right_to_left.h"
#include "platform/kit/kit.h"
#include "platform/rtl/dates.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace letters {

namespace {

using rt::ar;
using rt::Value;

Value value_of(const char* control) { return kit::get("winsub2", control, "Value"); }

void load(const char* control, const char* field, int line) {
  set_module_line(line);
  kit::set("winsub2", control, "Value", table::field_get(field));
}

// The date pickers show the letter's stored dates: each "yyyy/mm/dd" text
// turned back into the date it names, today for a blank or unreadable one,
// so that saving an edit keeps the dates the letter had.
void load_stored_date(const char* window, const char* control, int line) {
  const char* field = std::string_view(control) == "datepicker1" ? "LETDATE" : "LETREM";
  set_module_line(line);
  rt::Date stored = date_of_text(table::field_get(field).text());
  kit::set(window, control, "Value", Value(stored.empty() ? rtl::today() : stored));
}

}  // namespace

// EDITLET(): the modal edit window over the current record; returns when it
// is released.
void EDITLET() {
  // 1. the window and its 27 controls
  const LetterWindow window{"winsub2", ar(u8"تعديل بيانات خطاب"), 624, ar(u8"حفظ التعديل"), 540,
                            "LETEDITSAVE", "WINCLOSE2"};
  define_letter_window(window, {593, 595}, load_stored_date);
  // 2. centred, 3. right to left
  set_module_line(787);
  kit::method("winsub2", "", "Center");
  right_to_left("Winsub2", 788);
  // 4. the controls from the current record (blank on no record)
  load("list1", "LETTYPE", 791);
  load("text1", "LETNUM", 792);
  load("edit1", "LETNAME", 793);
  load("text2", "LETREGION", 794);
  load("edit2", "LETNOTES", 795);
  load("text8", "MOTDEC1", 796);
  load("text9", "MOTDEC2", 797);
  load("text10", "MOTDEC3", 798);
  load("check8", "MOTNUM1", 799);
  load("check9", "MOTNUM2", 800);
  load("check10", "MOTNUM3", 801);
  load("textdep", "LETDEP", 802);
  // 5. the window's own message loop
  set_module_line(803);
  kit::activate("winsub2");
}

// LETEDITSAVE(): writes the window's values into the current record and
// stamps the date and time of the save. RECCODE and LETMAN stay.
void LETEDITSAVE() {
  // 1.-2. number, subject, issuing party, issue date
  set_module_line(807);
  Value vletnum = value_of("text1");
  set_module_line(808);
  Value vletname = value_of("edit1");
  set_module_line(809);
  Value vletregion = value_of("text2");
  set_module_line(810);
  Value vletdate = value_of("datepicker1");
  set_module_line(811);
  vletdate = Value(date_text(vletdate.date()));
  set_module_line(812);
  table::field_set("LETNUM", vletnum);
  set_module_line(813);
  table::field_set("LETNAME", vletname);
  set_module_line(814);
  table::field_set("LETREGION", vletregion);
  set_module_line(815);
  table::field_set("LETDATE", vletdate);
  // 3. four-digit years (on since start-up)
  set_module_line(816);
  rtl::set_century(true);
  // 4.-5. the date and time of this save
  set_module_line(817);
  Value vrecdate = Value(date_text(rtl::today()));
  set_module_line(818);
  Value vrectime = Value(rtl::time_of_day());
  set_module_line(819);
  table::field_set("RECDATE", vrecdate);
  set_module_line(820);
  table::field_set("RECTIME", vrectime);
  // 6.-8. notes, letter type (0 when no item is selected), reminder date
  set_module_line(821);
  Value vletnotes = value_of("edit2");
  set_module_line(822);
  table::field_set("LETNOTES", vletnotes);
  set_module_line(823);
  Value vlettype = value_of("list1");
  set_module_line(824);
  table::field_set("LETTYPE", vlettype);
  set_module_line(825);
  Value vletrem = value_of("datepicker2");
  set_module_line(826);
  vletrem = Value(date_text(vletrem.date()));
  set_module_line(827);
  table::field_set("LETREM", vletrem);
  // 9.-10. the three follow-ups
  set_module_line(828);
  Value vmotdec1 = value_of("text8");
  set_module_line(829);
  Value vmotdec2 = value_of("text9");
  set_module_line(830);
  Value vmotdec3 = value_of("text10");
  set_module_line(831);
  table::field_set("MOTDEC1", vmotdec1);
  set_module_line(832);
  table::field_set("MOTDEC2", vmotdec2);
  set_module_line(833);
  table::field_set("MOTDEC3", vmotdec3);
  set_module_line(834);
  Value vmotnum1 = value_of("check8");
  set_module_line(835);
  Value vmotnum2 = value_of("check9");
  set_module_line(836);
  Value vmotnum3 = value_of("check10");
  set_module_line(837);
  table::field_set("MOTNUM1", vmotnum1);
  set_module_line(838);
  table::field_set("MOTNUM2", vmotnum2);
  set_module_line(839);
  table::field_set("MOTNUM3", vmotnum3);
  // 11. the department, before the box here
  set_module_line(840);
  Value vletdep = value_of("textdep");
  set_module_line(841);
  table::field_set("LETDEP", vletdep);
  // 12. the confirmation, waited for
  set_module_line(842);
  kit::message_box(kit::BoxKind::Info, ar(u8"تم حفظ التعديلات"), ar(u8"الحمد لله"));
}

// WINCLOSE2(): releases the edit window; EDITLET's activation returns.
void WINCLOSE2() {
  set_module_line(853);
  kit::release("winsub2");
}

}  // namespace letters
