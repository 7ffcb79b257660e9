// The window's styles and placement: see-through blue background, topmost, never activated,
// flush with the right edge of the primary monitor.
#pragma once

#include "platform/toolkit.hpp"
#include "platform/user32.hpp"

namespace tovik {

inline constexpr Colour kTransparentKey = 0xFF0000;  // pure blue
inline constexpr int kWindowTopTwips = 2000;
inline constexpr std::uint32_t kTopmostShowFlags = user32::SwpNoSize | user32::SwpNoMove |
                                                   user32::SwpNoActivate | user32::SwpShowWindow;

// Runs once, when the window is created, before any other event.
void runLoadStep(Form& form, User32& user32, Services& services);

// Where the load step places the window, in screen pixels: its right edge on the primary
// monitor's, 2000 twips below that monitor's top. A window created there is shown in place
// from its first frame.
Point startPlace(const Form& form, Services& services);

// Places the window there (steps 6 and 7 of the load step), as it is placed again when the
// screens change under it.
void placeAtStart(Form& form, const PixelRect& primaryMonitor);

// Puts the window back on top of the topmost band, shown and still inactive.
void renewTopmost(const Form& form, User32& user32);

}  // namespace tovik
