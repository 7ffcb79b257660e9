// The X11 program: a WindowProgram's window on the X display, run until it ends.
#pragma once

#include "platform/linux/keyboard_route.hpp"
#include "toolkit/program.hpp"

namespace tovik::x11 {

// Opens the display, shows the window and runs its loop. A failure to start (no display, no
// XTest, ...) is reported on stderr. Gives the process's exit status; an end signal (see
// end_signals.hpp) ends the process by that signal once everything is given back.
// With route, the keys take it where the desktop lets them, and XTest where it does not.
int runProgram(const WindowProgram& program, desktop::KeyboardRoute* route = nullptr);

}  // namespace tovik::x11
