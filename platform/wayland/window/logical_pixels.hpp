// The form's pixels (buffer pixels, scale to a logical one) and the compositor's logical pixels,
// which surface sizes, margins and input regions are given in.
#pragma once

#include "toolkit/geometry.hpp"

namespace tovik::wayland {

// The logical pixel holding a form pixel: rounded down, below zero too (a margin may be).
constexpr int logicalFloor(int pixels, int scale) {
    return pixels >= 0 ? pixels / scale : -((-pixels + scale - 1) / scale);
}
// As many logical pixels as it takes to hold that many form pixels.
constexpr int logicalCeil(int pixels, int scale) { return -logicalFloor(-pixels, scale); }

// The logical pixels an area touches: each one it covers any part of.
constexpr PixelRect logicalCover(const PixelRect& area, int scale) {
    return {logicalFloor(area.left, scale), logicalFloor(area.top, scale),
            logicalCeil(area.right, scale), logicalCeil(area.bottom, scale)};
}

}  // namespace tovik::wayland
