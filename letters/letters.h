#pragma once
// The letters register as the process entry sees it.

namespace letters {

// Registers every procedure of the register (MAIN, the main-window
// procedure, the event handlers, the filter's functions) in the procedure
// table, so that code texts, the window kit and the filter call them by name.
void install();

// The application's initialisation procedure, run once at start-up after the
// error handler is installed and before MAIN: creates the framework's state
// (QV_ON) and registers the step map of the one resistance.
void initialise();

}  // namespace letters
