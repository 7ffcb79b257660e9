// The window's styles and placement: see-through blue background, topmost, never activated,
// flush with the right edge of the primary monitor.
#pragma once

#include "toolkit/form.hpp"
#include "toolkit/services.hpp"
#include "toolkit/window_host.hpp"

namespace tovik {

inline constexpr Colour kTransparentKey = 0xFF0000;  // pure blue
inline constexpr int kWindowTopTwips = 2000;

// Runs once, when the window is created, before any other event.
void runLoadStep(Form& form, WindowHost& host, Services& services);

// Where the load step places the window, in screen pixels: its right edge on the primary
// monitor's, 2000 twips below that monitor's top. A window created there is shown in place
// from its first frame.
Point startPlace(const Form& form, Services& services);

// Places the window there (the last steps of the load step), as it is placed again when the
// screens change under it.
void placeAtStart(Form& form, const PixelRect& primaryMonitor);

}  // namespace tovik
