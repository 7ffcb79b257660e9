// Reading another window's properties (or the root's): the one place that talks
// XGetWindowProperty, so no caller frees Xlib's buffer or checks its type and format itself.
// A window that may be gone is the caller's to trap (error_trap.hpp).
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace tovik::x11 {

// Whether the window has the property, of any type.
bool hasProperty(Display* display, Window window, Atom property);

// A property of 32-bit items of this type (window ids, atoms, cardinals), as Xlib hands them
// over: as longs. Empty when the window has none, or one of another type or format.
std::vector<unsigned long> readLongs(Display* display, Window window, Atom property, Atom type);

// A property of 8-bit items of this type (STRING, UTF8_STRING). Empty as readLongs.
std::string readText(Display* display, Window window, Atom property, Atom type);

}  // namespace tovik::x11
