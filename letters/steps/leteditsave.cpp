// The design steps of LETEDITSAVE: relative lines 806-844 of the module.
#include "letters/steps/step_texts.h"

namespace letters {

// Returns the step list of LETEDITSAVE, each entry a step's text with its first and last relative
// line. The steps read the controls of winsub2 into variables and write these to the fields of the
// current record. No step adds a record or moves to one, so the right record must be current
// beforehand, as BROWSECLICK sees to by going to the selected record before it calls editlet.
std::vector<StepText> steps_leteditsave() {
  // The ranges follow one another without a gap from 806 to 844, so a line added to the procedure
  // shifts every later entry; 0, 0 marks an entry with no line of its own. Steps 817 to 820
  // replace recdate and rectime with the moment of the edit, while reccode has no step and keeps
  // its number.
  return {
      {"Define Procedure leteditsave", 806, 806},
      {"Code Block", 0, 0},
      {"vletnum = winsub2.text1.Value", 807, 807},
      {"vletname = winsub2.edit1.Value", 808, 808},
      {"vletregion = winsub2.text2.Value", 809, 809},
      {"vletdate = winsub2.datepicker1.Value", 810, 810},
      {"vletdate = CONVERT Date vletdate TO String", 811, 811},
      {"Replace Field letnum with vletnum", 812, 812},
      {"Replace Field letname with vletname", 813, 813},
      {"Replace Field letregion with vletregion", 814, 814},
      {"Replace Field letdate with vletdate", 815, 815},
      {"Set Century On", 816, 816},
      {"vrecdate = System Date of today", 817, 817},
      {"vrectime = System Time", 818, 818},
      {"Replace Field recdate with vrecdate", 819, 819},
      {"Replace Field rectime with vrectime", 820, 820},
      {"vletnotes = winsub2.edit2.Value", 821, 821},
      {"Replace Field letnotes with vletnotes", 822, 822},
      {"vlettype = winsub2.list1.Value", 823, 823},
      {"Replace Field lettype with vlettype", 824, 824},
      {"vletrem = winsub2.datepicker2.Value", 825, 825},
      {"vletrem = CONVERT Date vletrem TO String", 826, 826},
      {"Replace Field letrem with vletrem", 827, 827},
      {"vmotdec1 = winsub2.text8.Value", 828, 828},
      {"vmotdec2 = winsub2.text9.Value", 829, 829},
      {"vmotdec3 = winsub2.text10.Value", 830, 830},
      {"Replace Field motdec1 with vmotdec1", 831, 831},
      {"Replace Field motdec2 with vmotdec2", 832, 832},
      {"Replace Field motdec3 with vmotdec3", 833, 833},
      {"vmotnum1 = winsub2.check8.Value", 834, 834},
      {"vmotnum2 = winsub2.check9.Value", 835, 835},
      {"vmotnum3 = winsub2.check10.Value", 836, 836},
      {"Replace Field motnum1 with vmotnum1", 837, 837},
      {"Replace Field motnum2 with vmotnum2", 838, 838},
      {"Replace Field motnum3 with vmotnum3", 839, 839},
      {"vletdep = winsub2.textdep.Value", 840, 840},
      {"Replace Field letdep with vletdep", 841, 841},
      {"Show Message 'تم حفظ التعديلات' Title 'الحمد لله' Type: Message Box", 842, 843},
      {"End of Procedure", 844, 844},
  };
}

}  // namespace letters
