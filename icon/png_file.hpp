// PNG files of the keypad picture, for the desktop's icon theme: RGBA, 8 bits a channel, the
// image data stored uncompressed (deflate's stored blocks), which every reader accepts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "icon/keypad_icon.hpp"

namespace tovik::x11 {

// pixels: size x size, rows top to bottom.
std::vector<std::uint8_t> encodePng(int size, std::span<const Argb> pixels);

}  // namespace tovik::x11
