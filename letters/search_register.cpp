/*
 * Enters the search window's handlers and the filter's two functions in the procedure table, then
 * registers the text tests.
 */
#include "letters/procedures.h"
#include "letters/search_procedures.h"

namespace letters {

void register_search() {
  rt::register_procedures({
      {"FINDLET", FINDLET},
      {"BROWSECLICK", BROWSECLICK},
      {"LETPASS", LETPASS},
      {"LETDEL", LETDEL},
      {"DOFILTER", DOFILTER},
      {"STARFIND", STARFIND},
      {"CHECKDATEIN", CHECKDATEIN},
  });
  register_filter_tests();
}

}  // namespace letters
