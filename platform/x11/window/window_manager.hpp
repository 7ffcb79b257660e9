// What the running window manager, if any, offers: found anew on each question, since a
// window manager can start or stop while the keypad runs.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/window/atoms.hpp"

namespace tovik::x11 {

// A live EWMH window manager (the root's _NET_SUPPORTING_WM_CHECK window exists and names
// itself) that lists the feature in _NET_SUPPORTED.
bool windowManagerSupports(Display* display, const Atoms& atoms, Atom feature);

}  // namespace tovik::x11
