// The design steps of LETSAVE: relative lines 531-579 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

// Returns the step list of LETSAVE, which stores a new letter from the controls of winsub and
// gives it the next registration number. Add New Record comes first because the Replace steps
// write to the current record; run before it, they would change an existing letter. The number
// comes from syscode.txt, which is read, raised by one and written back within the same save.
std::vector<StepText> steps_letsave() {
  // With 41 in syscode.txt, steps 547 to 551 trim the text, turn it into a number and store 42 in
  // reccode. Step 559 then makes vreccode a text of ten characters, eight blanks and 42, for the
  // file, and ALLTRIM removes those blanks at the next save. The Replace of reccode must therefore
  // stay before step 559, while vreccode is still a number. The file write covers three lines, 560
  // to 562, and the message two.
  return {
      {"Define Procedure letsave", 531, 531},
      {"Code Block", 0, 0},
      {"Add New Record", 532, 532},
      {"vletnum = winsub.text1.Value", 533, 533},
      {"vletname = winsub.edit1.Value", 534, 534},
      {"vletregion = winsub.text2.Value", 535, 535},
      {"vletdate = winsub.datepicker1.Value", 536, 536},
      {"vletdate = CONVERT Date vletdate TO String", 537, 537},
      {"Replace Field letnum with vletnum", 538, 538},
      {"Replace Field letname with vletname", 539, 539},
      {"Replace Field letregion with vletregion", 540, 540},
      {"Replace Field letdate with vletdate", 541, 541},
      {"Set Century On", 542, 542},
      {"vrecdate = System Date of today", 543, 543},
      {"vrectime = System Time", 544, 544},
      {"Replace Field recdate with vrecdate", 545, 545},
      {"Replace Field rectime with vrectime", 546, 546},
      {"vreccode := Read File 'syscode.txt'", 547, 547},
      {"vreccode = ALLTRIM ( vreccode )", 548, 548},
      {"vreccode = VAL ( vreccode )", 549, 549},
      {"vreccode = vreccode + 1", 550, 550},
      {"Replace Field reccode with vreccode", 551, 551},
      {"vletnotes = winsub.edit2.Value", 552, 552},
      {"Replace Field letnotes with vletnotes", 553, 553},
      {"vlettype = winsub.list1.Value", 554, 554},
      {"Replace Field lettype with vlettype", 555, 555},
      {"vletrem = winsub.datepicker2.Value", 556, 556},
      {"vletrem = CONVERT Date vletrem TO String", 557, 557},
      {"Replace Field letrem with vletrem", 558, 558},
      {"vreccode = STR ( vreccode , 10 )", 559, 559},
      {"write String vreccode to File 'syscode.txt'", 560, 562},
      {"vmotdec1 = winsub.text8.Value", 563, 563},
      {"vmotdec2 = winsub.text9.Value", 564, 564},
      {"vmotdec3 = winsub.text10.Value", 565, 565},
      {"Replace Field motdec1 with vmotdec1", 566, 566},
      {"Replace Field motdec2 with vmotdec2", 567, 567},
      {"Replace Field motdec3 with vmotdec3", 568, 568},
      {"vmotnum1 = winsub.check8.Value", 569, 569},
      {"vmotnum2 = winsub.check9.Value", 570, 570},
      {"vmotnum3 = winsub.check10.Value", 571, 571},
      {"Replace Field motnum1 with vmotnum1", 572, 572},
      {"Replace Field motnum2 with vmotnum2", 573, 573},
      {"Replace Field motnum3 with vmotnum3", 574, 574},
      {"Show Message 'تم تسجيل الخطاب' Title 'الحمد لله' Type: Message Box", 575, 576},
      {"vletdep = winsub.textdep.Value", 577, 577},
      {"Replace Field letdep with vletdep", 578, 578},
      {"End of Procedure", 579, 579},
  };
}

}  // namespace letters
