#pragma once
// The procedures of the search window and the search filter, registered in
// the procedure table under their own names: the window kit runs the
// handlers by name, and the filter calls STARFIND and CHECKDATEIN by name for
// every record the table engine examines.
#include "letters/procedures.h"
#include "platform/runtime/procedures.h"

namespace letters {

rt::Value FINDLET(rt::Args& args);      // the search window
rt::Value BROWSECLICK(rt::Args& args);  // btnedit: the edit window on the selected letter
rt::Value LETPASS(rt::Args& args);      // btn2: records the recipient
rt::Value LETDEL(rt::Args& args);       // btndel: deletes the selected letter
rt::Value DOFILTER(rt::Args& args);     // btn1: builds and installs the filter
rt::Value STARFIND(rt::Args& args);     // (words, text)
rt::Value CHECKDATEIN(rt::Args& args);  // (value, from, to)

// STARFIND and CHECKDATEIN also as text tests that the filter runs on the
// record's bytes (rt::register_text_test).
void register_filter_tests();

// register_search() (letters/procedures.h) registers all seven and the tests.

}  // namespace letters
