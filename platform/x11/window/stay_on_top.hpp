// Where no window manager keeps a window above the others, the window raises itself again
// when a normal window comes over it.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/window/atoms.hpp"

namespace tovik::x11 {

// Raises the window when a viewable application window stacked above it overlaps it and is not
// above the others itself, so two such windows never take turns raising each other. A window
// the window manager manages counts inside its frame, override-redirect or not (every i3 frame
// is); other override-redirect windows (menus, tooltips) do not.
void raiseOverNormalWindows(Display* display, const Atoms& atoms, Window window);

}  // namespace tovik::x11
