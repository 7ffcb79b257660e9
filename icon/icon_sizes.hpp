// The sizes the keypad picture is given at on X11: the window's icon and the icon theme's files.
#pragma once

#include <array>

namespace tovik::x11 {

inline constexpr std::array kIconSizes{16, 24, 32, 48, 128};

}  // namespace tovik::x11
