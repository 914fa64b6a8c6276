#pragma once
// The search filter's two functions, called by name for every record the
// table engine examines: registered in the procedure table under their own
// names (letters/install.cpp; the tests and the benchmarks register them
// alone).
#include "platform/runtime/procedures.h"

namespace letters {

rt::Value STARFIND(rt::Args& args);     // (words, text)
rt::Value CHECKDATEIN(rt::Args& args);  // (value, from, to)

// Both also as text tests that the filter runs on the record's texts
// (rt::register_text_test), beside the procedures.
void register_filter_tests();

}  // namespace letters
