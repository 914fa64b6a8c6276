// The new-letter window and the registration of a letter (lines 137-348 and
// 584-632 of the module).
#include "letters/counter_file.h"
#include "letters/date_text.h"
#include "letters/windows/letter_window.h"
#include "letters/procedures.h"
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

// NEWLET(): the modal new-letter window; returns when it is released.
rt::Value NEWLET(rt::Args&) {
  // 1. the window and its 27 controls
  const LetterWindow window{"winsub", ar(u8"تسجيل خطاب جديد"), 611, ar(u8"حفظ الخطاب وتسجيله"), 530,
                            "LETSAVE", "WINCLOSE"};
  define_letter_window(window, {145, 147});
  // 2. centred, 3. right to left
  rt::set_line(339);
  kit::method("winsub", "", "Center");
  right_to_left("Winsub", 340);
  // 4. the window's own message loop
  rt::set_line(343);
  kit::activate("winsub");
  return Value();
}

// LETSAVE(): appends the letter, numbers it from the counter file and
// confirms; the window keeps its values for the next letter.
rt::Value LETSAVE(rt::Args&) {
  // 1. a blank record, now the current one
  rt::set_line(585);
  table::append_blank();
  // 2.-3. number, subject, issuing party, issue date
  rt::set_line(586);
  Value vletnum = value_of("text1");
  rt::set_line(587);
  Value vletname = value_of("edit1");
  rt::set_line(588);
  Value vletregion = value_of("text2");
  rt::set_line(589);
  Value vletdate = value_of("datepicker1");
  rt::set_line(590);
  vletdate = Value(date_text(vletdate.date()));
  rt::set_line(591);
  table::field_set("LETNUM", vletnum);
  rt::set_line(592);
  table::field_set("LETNAME", vletname);
  rt::set_line(593);
  table::field_set("LETREGION", vletregion);
  rt::set_line(594);
  table::field_set("LETDATE", vletdate);
  // 4. four-digit years (on since start-up)
  rt::set_line(595);
  rtl::set_century(true);
  // 5.-6. the date and time of the registration
  rt::set_line(596);
  Value vrecdate = Value(date_text(rtl::today()));
  rt::set_line(597);
  Value vrectime = Value(rtl::time_of_day());
  rt::set_line(598);
  table::field_set("RECDATE", vrecdate);
  rt::set_line(599);
  table::field_set("RECTIME", vrectime);
  // 7.-8. the next registration number: the counter file's number plus one
  rt::set_line(600);
  Value vreccode = Value(read_counter_file());
  rt::set_line(601);
  vreccode = Value(rtl::trim_both(vreccode.text()));
  rt::set_line(602);
  vreccode = Value(rtl::text_to_number(vreccode.text()));
  rt::set_line(603);
  vreccode = Value(vreccode.number() + 1);
  rt::set_line(604);
  table::field_set("RECCODE", vreccode);
  // 9.-11. notes, letter type, reminder date
  rt::set_line(605);
  Value vletnotes = value_of("edit2");
  rt::set_line(606);
  table::field_set("LETNOTES", vletnotes);
  rt::set_line(607);
  Value vlettype = value_of("list1");
  rt::set_line(608);
  table::field_set("LETTYPE", vlettype);
  rt::set_line(609);
  Value vletrem = value_of("datepicker2");
  rt::set_line(610);
  vletrem = Value(date_text(vletrem.date()));
  rt::set_line(611);
  table::field_set("LETREM", vletrem);
  // 12.-13. the counter file advances: ten characters, right-aligned
  rt::set_line(612);
  vreccode = Value(rtl::number_to_text(vreccode.number(), 10));
  rt::set_line(613);
  write_counter_file(vreccode.text());
  // 14.-15. the three follow-ups: actions taken, then their flags
  rt::set_line(616);
  Value vmotdec1 = value_of("text8");
  rt::set_line(617);
  Value vmotdec2 = value_of("text9");
  rt::set_line(618);
  Value vmotdec3 = value_of("text10");
  rt::set_line(619);
  table::field_set("MOTDEC1", vmotdec1);
  rt::set_line(620);
  table::field_set("MOTDEC2", vmotdec2);
  rt::set_line(621);
  table::field_set("MOTDEC3", vmotdec3);
  rt::set_line(622);
  Value vmotnum1 = value_of("check8");
  rt::set_line(623);
  Value vmotnum2 = value_of("check9");
  rt::set_line(624);
  Value vmotnum3 = value_of("check10");
  rt::set_line(625);
  table::field_set("MOTNUM1", vmotnum1);
  rt::set_line(626);
  table::field_set("MOTNUM2", vmotnum2);
  rt::set_line(627);
  table::field_set("MOTNUM3", vmotnum3);
  // 16. the confirmation, waited for
  rt::set_line(628);
  kit::message_box(kit::BoxKind::Info, ar(u8"تم تسجيل الخطاب"), ar(u8"الحمد لله"));
  // 17. the department only after the box is closed
  rt::set_line(630);
  Value vletdep = value_of("textdep");
  rt::set_line(631);
  table::field_set("LETDEP", vletdep);
  return Value();
}

// WINCLOSE(): releases "winsub", the new-letter or the search window.
rt::Value WINCLOSE(rt::Args&) {
  rt::set_line(347);
  kit::release("winsub");
  return Value();
}

}  // namespace

void register_new_letter() {
  rt::register_procedures({
      {"NEWLET", NEWLET},
      {"LETSAVE", LETSAVE},
      {"WINCLOSE", WINCLOSE},
  });
}

}  // namespace letters
