// The keypad picture as the window's icon (_NET_WM_ICON).
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/window/atoms.hpp"

namespace tovik::x11 {

void setWindowIcon(Display* display, const Atoms& atoms, Window window);

}  // namespace tovik::x11
