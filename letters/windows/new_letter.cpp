// The new-letter window and the registration of a letter (lines 84-295 and
// 531-579 of the module).
#include "letters/counter_file.h"
#include "letters/date_text.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/windows/letter_window.h"
#include "letters/windows/right_to_left.h"
#include "platform/kit/kit.h"
#include "platform/rtl/dates.h"
#include "platform/rtl/texts.h"
#include "platform/runtime/callstack.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/text.h"
#include "platform/table/table.h"

namespace letters {

namespace {

using rt::ar;
using rt::Value;

Value value_of(const char* control) { return kit::get("winsub", control, "Value"); }

}  // namespace

// NEWLET(): the modal new-letter window; returns when it is released.
void NEWLET() {
  // 1. the window and its 27 controls
  const LetterWindow window{"winsub", ar(u8"تسجيل خطاب جديد"), 611, ar(u8"حفظ الخطاب وتسجيله"), 530,
                            "LETSAVE", "WINCLOSE"};
  define_letter_window(window, {92, 94});
  // 2. centred, 3. right to left
  set_module_line(286);
  kit::method("winsub", "", "Center");
  right_to_left("Winsub", 287);
  // 4. the window's own message loop
  set_module_line(290);
  kit::activate("winsub");
}

// LETSAVE(): appends the letter, numbers it from the counter file and
// confirms; the window keeps its values for the next letter.
void LETSAVE() {
  // 1. a blank record, now the current one
  set_module_line(532);
  table::append_blank();
  // 2.-3. number, subject, issuing party, issue date
  set_module_line(533);
  Value vletnum = value_of("text1");
  set_module_line(534);
  Value vletname = value_of("edit1");
  set_module_line(535);
  Value vletregion = value_of("text2");
  set_module_line(536);
  Value vletdate = value_of("datepicker1");
  set_module_line(537);
  vletdate = Value(date_text(vletdate.date()));
  set_module_line(538);
  table::field_set("LETNUM", vletnum);
  set_module_line(539);
  table::field_set("LETNAME", vletname);
  set_module_line(540);
  table::field_set("LETREGION", vletregion);
  set_module_line(541);
  table::field_set("LETDATE", vletdate);
  // 4. four-digit years (on since start-up)
  set_module_line(542);
  rtl::set_century(true);
  // 5.-6. the date and time of the registration
  set_module_line(543);
  Value vrecdate = Value(date_text(rtl::today()));
  set_module_line(544);
  Value vrectime = Value(rtl::time_of_day());
  set_module_line(545);
  table::field_set("RECDATE", vrecdate);
  set_module_line(546);
  table::field_set("RECTIME", vrectime);
  // 7.-8. the next registration number: the counter file's number plus one
  set_module_line(547);
  Value vreccode = Value(read_counter_file());
  set_module_line(548);
  vreccode = Value(rtl::trim_both(vreccode.text()));
  set_module_line(549);
  vreccode = Value(rtl::text_to_number(vreccode.text()));
  set_module_line(550);
  vreccode = Value(vreccode.number() + 1);
  set_module_line(551);
  table::field_set("RECCODE", vreccode);
  // 9.-11. notes, letter type, reminder date
  set_module_line(552);
  Value vletnotes = value_of("edit2");
  set_module_line(553);
  table::field_set("LETNOTES", vletnotes);
  set_module_line(554);
  Value vlettype = value_of("list1");
  set_module_line(555);
  table::field_set("LETTYPE", vlettype);
  set_module_line(556);
  Value vletrem = value_of("datepicker2");
  set_module_line(557);
  vletrem = Value(date_text(vletrem.date()));
  set_module_line(558);
  table::field_set("LETREM", vletrem);
  // 12.-13. the counter file advances: ten characters, right-aligned
  set_module_line(559);
  vreccode = Value(rtl::number_to_text(vreccode.number(), 10));
  set_module_line(560);
  write_counter_file(vreccode.text());
  // 14.-15. the three follow-ups: actions taken, then their flags
  set_module_line(563);
  Value vmotdec1 = value_of("text8");
  set_module_line(564);
  Value vmotdec2 = value_of("text9");
  set_module_line(565);
  Value vmotdec3 = value_of("text10");
  set_module_line(566);
  table::field_set("MOTDEC1", vmotdec1);
  set_module_line(567);
  table::field_set("MOTDEC2", vmotdec2);
  set_module_line(568);
  table::field_set("MOTDEC3", vmotdec3);
  set_module_line(569);
  Value vmotnum1 = value_of("check8");
  set_module_line(570);
  Value vmotnum2 = value_of("check9");
  set_module_line(571);
  Value vmotnum3 = value_of("check10");
  set_module_line(572);
  table::field_set("MOTNUM1", vmotnum1);
  set_module_line(573);
  table::field_set("MOTNUM2", vmotnum2);
  set_module_line(574);
  table::field_set("MOTNUM3", vmotnum3);
  // 16. the confirmation, waited for
  set_module_line(575);
  kit::message_box(kit::BoxKind::Info, ar(u8"تم تسجيل الخطاب"), ar(u8"الحمد لله"));
  // 17. the department only after the box is closed
  set_module_line(577);
  Value vletdep = value_of("textdep");
  set_module_line(578);
  table::field_set("LETDEP", vletdep);
}

// WINCLOSE(): releases "winsub", the new-letter or the search window.
void WINCLOSE() {
  set_module_line(294);
  kit::release("winsub");
}

}  // namespace letters
