// The edit window: one registered letter, its changes written back into the
// same record (lines 586-854 of the module).
#include "letters/date_text.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/windows/letter_record.h"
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

LetterWindow edit_letter_window() {
  return {"winsub2", rt::ar(u8"تعديل بيانات خطاب"), 624, rt::ar(u8"حفظ التعديل"), 540, "LETEDITSAVE", "WINCLOSE2"};
}

// EDITLET(): the modal edit window over the current record; returns when it
// is released.
void EDITLET() {
  // 1. the window and its 27 controls
  define_letter_window(edit_letter_window(), {593, 595}, load_stored_date);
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
  copy_fields("winsub2", 807, {kLetterNumber, kSubject, kIssuingParty, kIssueDate});
  // 3. four-digit years (on since start-up)
  set_module_line(816);
  rtl::set_century(true);
  // 4.-5. the date and time of this save
  stamp_save(817);
  // 6.-8. notes, letter type (0 when no item is selected), reminder date
  copy_fields("winsub2", 821, {kNotes});
  copy_fields("winsub2", 823, {kLetterType});
  copy_fields("winsub2", 825, {kReminderDate});
  // 9.-10. the three follow-ups
  copy_fields("winsub2", 828, {kAction1, kAction2, kAction3});
  copy_fields("winsub2", 834, {kFollowUp1, kFollowUp2, kFollowUp3});
  // 11. the department, before the box here
  copy_fields("winsub2", 840, {kDepartment});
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
