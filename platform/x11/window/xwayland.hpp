// Whether the X server is Xwayland, where XTest's key events reach the X11 clients only.
#pragma once

#include <X11/Xlib.h>

namespace tovik::x11 {

// Xwayland 23.1 and later announce the XWAYLAND extension; older ones (22.1) only name their
// RandR outputs XWAYLAND0, XWAYLAND1, ...
bool isXwayland(Display* display);

}  // namespace tovik::x11
