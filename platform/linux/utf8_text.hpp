// Captions' UTF-8 as the characters both Linux painters draw.
#pragma once

#include <string>
#include <string_view>

namespace tovik::desktop {

// Decoded as fontconfig decodes it, up to the first broken sequence: Xft stops there, so the
// X11 painter measures and draws the same characters, and the Wayland one draws what it does.
std::u32string decodeUtf8(std::string_view text);

}  // namespace tovik::desktop
