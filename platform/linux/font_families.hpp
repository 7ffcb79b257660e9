// The installed families that stand in for the design's faces (toolkit/font_families.txt).
#pragma once

#include <span>
#include <string_view>

namespace tovik::desktop {

// Best first; empty for a face the table does not name.
std::span<const std::string_view> familiesFor(std::string_view face);

}  // namespace tovik::desktop
