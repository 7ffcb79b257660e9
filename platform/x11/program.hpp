// The X11 program: a WindowProgram's window on the X display, run until it ends.
#pragma once

#include "platform/linux/remote_desktop.hpp"
#include "toolkit/program.hpp"

namespace tovik::x11 {

// Opens the display, shows the window and runs its loop. A failure to start (no display, no
// XTest, ...) is reported on stderr. Gives the process's exit status; an end signal (see
// end_signals.hpp) ends the process by that signal once everything is given back.
// With portal, keys go through the desktop's remote interaction once the desktop allows it,
// and through XTest where it does not or no longer does.
int runProgram(const WindowProgram& program, desktop::RemoteDesktop* portal = nullptr);

}  // namespace tovik::x11
