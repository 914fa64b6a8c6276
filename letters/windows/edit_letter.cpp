// The edit window: one registered letter, its changes written back into the
// same record (lines 639-907 of the module).
#include "letters/date_text.h"
#include "letters/windows/letter_window.h"
#include "letters/procedures.h"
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
  rt::set_line(line);
  kit::set("winsub2", control, "Value", table::field_get(field));
}

// The date pickers show the letter's stored dates: each "yyyy/mm/dd" text
// turned back into the date it names, today for a blank or unreadable one,
// so that saving an edit keeps the dates the letter had.
void load_stored_date(const char* window, const char* control, int line) {
  const char* field = std::string_view(control) == "datepicker1" ? "LETDATE" : "LETREM";
  rt::set_line(line);
  rt::Date stored = date_of_text(table::field_get(field).text());
  kit::set(window, control, "Value", Value(stored.empty() ? rtl::today() : stored));
}

// EDITLET(): the modal edit window over the current record; returns when it
// is released.
rt::Value EDITLET(rt::Args&) {
  // 1. the window and its 27 controls
  const LetterWindow window{"winsub2", ar(u8"تعديل بيانات خطاب"), 624, ar(u8"حفظ التعديل"), 540,
                            "LETEDITSAVE", "WINCLOSE2"};
  define_letter_window(window, {646, 648}, load_stored_date);
  // 2. centred, 3. right to left
  rt::set_line(840);
  kit::method("winsub2", "", "Center");
  right_to_left("Winsub2", 841);
  // 4. the controls from the current record (blank on no record)
  load("list1", "LETTYPE", 844);
  load("text1", "LETNUM", 845);
  load("edit1", "LETNAME", 846);
  load("text2", "LETREGION", 847);
  load("edit2", "LETNOTES", 848);
  load("text8", "MOTDEC1", 849);
  load("text9", "MOTDEC2", 850);
  load("text10", "MOTDEC3", 851);
  load("check8", "MOTNUM1", 852);
  load("check9", "MOTNUM2", 853);
  load("check10", "MOTNUM3", 854);
  load("textdep", "LETDEP", 855);
  // 5. the window's own message loop
  rt::set_line(856);
  kit::activate("winsub2");
  return Value();
}

// LETEDITSAVE(): writes the window's values into the current record and
// stamps the date and time of the save. RECCODE and LETMAN stay.
rt::Value LETEDITSAVE(rt::Args&) {
  // 1.-2. number, subject, issuing party, issue date
  rt::set_line(860);
  Value vletnum = value_of("text1");
  rt::set_line(861);
  Value vletname = value_of("edit1");
  rt::set_line(862);
  Value vletregion = value_of("text2");
  rt::set_line(863);
  Value vletdate = value_of("datepicker1");
  rt::set_line(864);
  vletdate = Value(date_text(vletdate.date()));
  rt::set_line(865);
  table::field_set("LETNUM", vletnum);
  rt::set_line(866);
  table::field_set("LETNAME", vletname);
  rt::set_line(867);
  table::field_set("LETREGION", vletregion);
  rt::set_line(868);
  table::field_set("LETDATE", vletdate);
  // 3. four-digit years (on since start-up)
  rt::set_line(869);
  rtl::set_century(true);
  // 4.-5. the date and time of this save
  rt::set_line(870);
  Value vrecdate = Value(date_text(rtl::today()));
  rt::set_line(871);
  Value vrectime = Value(rtl::time_of_day());
  rt::set_line(872);
  table::field_set("RECDATE", vrecdate);
  rt::set_line(873);
  table::field_set("RECTIME", vrectime);
  // 6.-8. notes, letter type (0 when no item is selected), reminder date
  rt::set_line(874);
  Value vletnotes = value_of("edit2");
  rt::set_line(875);
  table::field_set("LETNOTES", vletnotes);
  rt::set_line(876);
  Value vlettype = value_of("list1");
  rt::set_line(877);
  table::field_set("LETTYPE", vlettype);
  rt::set_line(878);
  Value vletrem = value_of("datepicker2");
  rt::set_line(879);
  vletrem = Value(date_text(vletrem.date()));
  rt::set_line(880);
  table::field_set("LETREM", vletrem);
  // 9.-10. the three follow-ups
  rt::set_line(881);
  Value vmotdec1 = value_of("text8");
  rt::set_line(882);
  Value vmotdec2 = value_of("text9");
  rt::set_line(883);
  Value vmotdec3 = value_of("text10");
  rt::set_line(884);
  table::field_set("MOTDEC1", vmotdec1);
  rt::set_line(885);
  table::field_set("MOTDEC2", vmotdec2);
  rt::set_line(886);
  table::field_set("MOTDEC3", vmotdec3);
  rt::set_line(887);
  Value vmotnum1 = value_of("check8");
  rt::set_line(888);
  Value vmotnum2 = value_of("check9");
  rt::set_line(889);
  Value vmotnum3 = value_of("check10");
  rt::set_line(890);
  table::field_set("MOTNUM1", vmotnum1);
  rt::set_line(891);
  table::field_set("MOTNUM2", vmotnum2);
  rt::set_line(892);
  table::field_set("MOTNUM3", vmotnum3);
  // 11. the department, before the box here
  rt::set_line(893);
  Value vletdep = value_of("textdep");
  rt::set_line(894);
  table::field_set("LETDEP", vletdep);
  // 12. the confirmation, waited for
  rt::set_line(895);
  kit::message_box(kit::BoxKind::Info, ar(u8"تم حفظ التعديلات"), ar(u8"الحمد لله"));
  return Value();
}

// WINCLOSE2(): releases the edit window; EDITLET's activation returns.
rt::Value WINCLOSE2(rt::Args&) {
  rt::set_line(906);
  kit::release("winsub2");
  return Value();
}

}  // namespace

void register_edit_letter() {
  rt::register_procedures({
      {"EDITLET", EDITLET},
      {"LETEDITSAVE", LETEDITSAVE},
      {"WINCLOSE2", WINCLOSE2},
  });
}

}  // namespace letters
