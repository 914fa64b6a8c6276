#pragma once
// The register's procedures by file; letters::install() registers them all.

namespace letters {

void register_startup();      // MAIN, STARTSERVER, WIN32EVENTS
void register_main_window();  // R3367408220_1, DATESETTINGS, OPENDB, CLOSEDB, MYEXIT
void register_new_letter();   // NEWLET, LETSAVE, WINCLOSE
void register_edit_letter();  // EDITLET, LETEDITSAVE, WINCLOSE2
void register_search();       // FINDLET, BROWSECLICK, LETPASS, LETDEL, DOFILTER, STARFIND, CHECKDATEIN

}  // namespace letters
