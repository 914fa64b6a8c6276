#pragma once
// The register's procedures, by the file that holds them. letters::install()
// (letters/install.cpp) registers them all under their own names: code texts,
// the window kit and the filter call them by name.
#include "letters/search/filter_functions.h"
#include "platform/runtime/procedures.h"

namespace letters {

// startup.cpp: the entry procedure and its two companions
void MAIN(rt::Args& args);  // SP1 ... SP8
void STARTSERVER();
void WIN32EVENTS();

// windows/main_window.cpp: the main window and the letters table
void R3367408220_1();
void DATESETTINGS();
void OPENDB();
void CLOSEDB();
void MYEXIT();

// windows/new_letter.cpp: the new-letter window
void NEWLET();
void LETSAVE();
void WINCLOSE();

// windows/edit_letter.cpp: the edit window
void EDITLET();
void LETEDITSAVE();
void WINCLOSE2();

// windows/search_window.cpp, search_handlers.cpp, dofilter.cpp: the search window
void FINDLET();      // the search window
void BROWSECLICK();  // btnedit: the edit window on the selected letter
void LETPASS();      // btn2: records the recipient
void LETDEL();       // btndel: deletes the selected letter
void DOFILTER();     // btn1: builds and installs the filter

}  // namespace letters
