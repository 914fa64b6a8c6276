#pragma once
// The road from the process entry to the main window.
#include <string>
#include <vector>

namespace app {

// Registers every layer's procedures, then, in this order: ERRORSYS (the
// error handler and the kit's global state), the table driver, the
// application's initialisation procedure, the kit's initialisation, and MAIN
// with the arguments that do not begin with "//". The main window's message
// loop ends the process, so this returns only if MAIN returns.
void start(const std::vector<std::string>& split_command_line);

}  // namespace app
