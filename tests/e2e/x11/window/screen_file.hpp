// A screen's pixels kept in a file (binary PPM) between two runs of the probe: what lay below
// before the keypad opened, to compare with what shows around it after.
#pragma once

#include <optional>
#include <string>

#include "screen_image.hpp"

namespace tovik::testing {

bool writeScreenFile(const std::string& path, const ScreenImage& image);
// nothing when the file is missing or not a binary PPM of 8-bit channels.
std::optional<ScreenImage> readScreenFile(const std::string& path);

}  // namespace tovik::testing
