// The X screen read back: what a window's client area shows at its place on the root.
#pragma once

#include <X11/Xlib.h>

#include "screen_image.hpp"

namespace tovik::testing {

// The client area of window, width x height, at its place on the screen.
ScreenImage readScreen(Display* display, Window window, int width, int height);

// One pixel of the screen.
Rgb readRoot(Display* display, Point at);

// The window's top-left corner on the screen.
Point screenPosition(Display* display, Window window);

}  // namespace tovik::testing
