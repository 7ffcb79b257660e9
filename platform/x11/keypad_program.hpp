// The X11 program: the keypad window on the display, run until it ends.
#pragma once

namespace tovik::x11 {

// Opens the display, shows the keypad and runs its loop. A failure to start (no display, no
// XTest, ...) is reported on stderr. Gives the process's exit status; an end signal (see
// end_signals.hpp) ends the process by that signal once everything is given back.
int runKeypadProgram();

}  // namespace tovik::x11
