// The dots per inch twips and points are scaled by.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <string_view>

namespace tovik::x11 {

inline constexpr int kFallbackDpi = 96;
// Outside this a window is too big for any screen (the server refuses its pixmaps) or a few
// pixels small: settings beyond it are mistakes, not scalings.
inline constexpr int kLowestDpi = 48;
inline constexpr int kHighestDpi = 480;

struct DpiChoice {
    int dpi;
    std::string refused;  // why a setting was passed over, for the user; empty when none was
};

// Xft.dpi when the user has set it (the desktop's own scaling), else what the screen's size in
// millimetres gives, else 96; a value outside kLowestDpi..kHighestDpi is passed over.
DpiChoice chooseDpi(std::optional<std::string_view> xftDpi, int widthPixels, int widthMillimetres);

// Says on stderr why a setting was passed over.
int screenDpi(Display* display);

}  // namespace tovik::x11
