// Design steps of STARFIND: the subject words searched in order.
#include "letters/steps/step_texts.h"

namespace letters {

// The steps spell out an ordered word search: p2 is cut just past the start of each match, so the
// next word must begin later. With p1 "ab cd" and p2 "xabcd", "ab" is found at 2, p2 becomes
// "bcd", "cd" is found at 2, and the result is true.
std::vector<StepText> steps_starfind() {
  // Ranged rows advance one line each, 926 to 942.
  return {
      {"Define Procedure starfind( p1,p2 )", 926, 926},
      {"Code Block", 0, 0},
      {"p1 = StrTran ( p1 , ' ' , '*' )", 927, 927},
      {"p1 = StrTran ( p1 , '*' , CRLF )", 928, 928},
      {"mymax = MLCount ( p1 , 254 )", 929, 929},
      {"FOR LOOP ( From x = 1 To mymax Step 1)", 930, 930},
      {"Code Block", 0, 0},
      {"vword = AllTrim ( MemoLine ( p1 , 254 , x ) )", 931, 931},
      {"IF ( Empty ( vword ) )", 932, 932},
      {"Code Block", 0, 0},
      {"Return false", 933, 933},
      {"END OF IF STATEMENT", 934, 934},
      {"vpos = At ( vword , p2 )", 935, 935},
      {"IF ( vpos = 0 )", 936, 936},
      {"Code Block", 0, 0},
      {"Return false", 937, 937},
      {"END OF IF STATEMENT", 938, 938},
      {"p2 = SubStr ( p2 , vpos + 1 )", 939, 939},
      {"End of For Loop", 940, 940},
      {"Return true", 941, 941},
      {"End of Procedure", 942, 942},
  };
}

}  // namespace letters
