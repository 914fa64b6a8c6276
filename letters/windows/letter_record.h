#pragma once
// The letter window's values written into the current record, as the two
// save handlers (LETSAVE, LETEDITSAVE) write them.
#include <initializer_list>

namespace letters {

// One control of the letter window and the field its value goes to. A date
// picker's date is stored as its date text "yyyy/mm/dd".
struct FieldCopy {
  const char* control;
  const char* field;
  bool date = false;
};

// The fields the save handlers copy, each named once.
inline constexpr FieldCopy kLetterNumber{"text1", "LETNUM"};
inline constexpr FieldCopy kSubject{"edit1", "LETNAME"};
inline constexpr FieldCopy kIssuingParty{"text2", "LETREGION"};
inline constexpr FieldCopy kIssueDate{"datepicker1", "LETDATE", true};
inline constexpr FieldCopy kNotes{"edit2", "LETNOTES"};
inline constexpr FieldCopy kLetterType{"list1", "LETTYPE"};
inline constexpr FieldCopy kReminderDate{"datepicker2", "LETREM", true};
inline constexpr FieldCopy kAction1{"text8", "MOTDEC1"};
inline constexpr FieldCopy kAction2{"text9", "MOTDEC2"};
inline constexpr FieldCopy kAction3{"text10", "MOTDEC3"};
inline constexpr FieldCopy kFollowUp1{"check8", "MOTNUM1"};
inline constexpr FieldCopy kFollowUp2{"check9", "MOTNUM2"};
inline constexpr FieldCopy kFollowUp3{"check10", "MOTNUM3"};
inline constexpr FieldCopy kDepartment{"textdep", "LETDEP"};

// A group of copies as the module's statements make it, from first_line on,
// one line per statement: each control's value read into its variable (a
// date turned into its text on the next line), then each variable written to
// its field, in the same order. Returns the line after the group.
int copy_fields(const char* window, int first_line, std::initializer_list<FieldCopy> group);

// The date and time of the save written to RECDATE and RECTIME: four
// statements from first_line on.
void stamp_save(int first_line);

}  // namespace letters
