// The new-letter window and the registration of a letter (lines 84-295 and
// 531-579 of the module).
#include "letters/counter_file.h"
#include "letters/date_text.h"
#include "letters/module_lines.h"
#include "letters/procedures.h"
#include "letters/windows/letter_record.h"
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

}  // namespace

LetterWindow new_letter_window() {
  return {"winsub", rt::ar(u8"تسجيل خطاب جديد"), 611, rt::ar(u8"حفظ الخطاب وتسجيله"), 530, "LETSAVE", "WINCLOSE"};
}

// NEWLET(): the modal new-letter window; returns when it is released.
void NEWLET() {
  // 1. the window and its 27 controls
  define_letter_window(new_letter_window(), {92, 94});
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
  copy_fields("winsub", 533, {kLetterNumber, kSubject, kIssuingParty, kIssueDate});
  // 4. four-digit years (on since start-up)
  set_module_line(542);
  rtl::set_century(true);
  // 5.-6. the date and time of the registration
  stamp_save(543);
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
  copy_fields("winsub", 552, {kNotes});
  copy_fields("winsub", 554, {kLetterType});
  copy_fields("winsub", 556, {kReminderDate});
  // 12.-13. the counter file advances: ten characters, right-aligned
  set_module_line(559);
  vreccode = Value(rtl::number_to_text(vreccode.number(), 10));
  set_module_line(560);
  write_counter_file(vreccode.text());
  // 14.-15. the three follow-ups: actions taken, then their flags
  copy_fields("winsub", 563, {kAction1, kAction2, kAction3});
  copy_fields("winsub", 569, {kFollowUp1, kFollowUp2, kFollowUp3});
  // 16. the confirmation, waited for
  set_module_line(575);
  kit::message_box(kit::BoxKind::Info, ar(u8"تم تسجيل الخطاب"), ar(u8"الحمد لله"));
  // 17. the department only after the box is closed
  copy_fields("winsub", 577, {kDepartment});
}

// WINCLOSE(): releases "winsub", the new-letter or the search window.
void WINCLOSE() {
  set_module_line(294);
  kit::release("winsub");
}

}  // namespace letters
