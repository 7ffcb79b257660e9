// The Windows program: a WindowProgram's window on the desktop, run until it ends.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "toolkit/program.hpp"

namespace tovik::win32 {

// Shows the window at the DPI of the monitor it opens on and runs the message loop. Gives the
// process's exit status: non-zero, at once, when the window cannot be made.
int runProgram(HINSTANCE instance, const WindowProgram& program);

}  // namespace tovik::win32
