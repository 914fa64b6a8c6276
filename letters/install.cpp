/*
 * Enters the register's procedures in the procedure table under the names by which texts call
 * them, then adds the filter's text tests. It runs none of them.
 */
#include "letters/letters.h"
#include "letters/procedures.h"
#include "letters/search/filter_functions.h"

namespace letters {

void install() {
  // Each string must match what callers spell out, such as "R3367408220_1()" in MAIN or STARFIND
  // in the filter text. rt::adapt lets functions of different signatures share one table.
  rt::register_procedures({
      // start-up
      {"MAIN", rt::adapt<MAIN>},
      {"STARTSERVER", rt::adapt<STARTSERVER>},
      {"WIN32EVENTS", rt::adapt<WIN32EVENTS>},
      // the main window
      {"R3367408220_1", rt::adapt<R3367408220_1>},
      {"DATESETTINGS", rt::adapt<DATESETTINGS>},
      {"OPENDB", rt::adapt<OPENDB>},
      {"CLOSEDB", rt::adapt<CLOSEDB>},
      {"MYEXIT", rt::adapt<MYEXIT>},
      // the new-letter window
      {"NEWLET", rt::adapt<NEWLET>},
      {"LETSAVE", rt::adapt<LETSAVE>},
      {"WINCLOSE", rt::adapt<WINCLOSE>},
      // the edit window
      {"EDITLET", rt::adapt<EDITLET>},
      {"LETEDITSAVE", rt::adapt<LETEDITSAVE>},
      {"WINCLOSE2", rt::adapt<WINCLOSE2>},
      // the search window and its filter
      {"FINDLET", rt::adapt<FINDLET>},
      {"BROWSECLICK", rt::adapt<BROWSECLICK>},
      {"LETPASS", rt::adapt<LETPASS>},
      {"LETDEL", rt::adapt<LETDEL>},
      {"DOFILTER", rt::adapt<DOFILTER>},
      {"STARFIND", rt::adapt<STARFIND>},
      {"CHECKDATEIN", rt::adapt<CHECKDATEIN>},
  });
  // Gives STARFIND and CHECKDATEIN their second form, which takes string views instead of
  // rt::Args.
  register_filter_tests();
}

}  // namespace letters
