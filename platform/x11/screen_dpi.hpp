// The dots per inch twips and points are scaled by.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string_view>

namespace tovik::x11 {

inline constexpr int kFallbackDpi = 96;

// Xft.dpi when the user has set it (the desktop's own scaling), else what the screen's size in
// millimetres gives, else 96.
int chooseDpi(std::optional<std::string_view> xftDpi, int widthPixels, int widthMillimetres);

int screenDpi(Display* display);

}  // namespace tovik::x11
