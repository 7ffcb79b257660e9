// Screenshots as grim writes them with `grim -l 0`: PNG, 8 bits a channel, RGB or RGBA, not
// interlaced, the image data in deflate's stored blocks (compression level 0), any row filter.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "screen_image.hpp"

namespace tovik::testing {

// Throws std::runtime_error, naming what it cannot read, for anything else.
ScreenImage decodePng(std::span<const std::uint8_t> bytes);
ScreenImage readPng(const std::string& path);

}  // namespace tovik::testing
