// The form's pixels (buffer pixels, scale to a logical one) and the compositor's logical pixels,
// which surface sizes, margins and input regions are given in.
#pragma once

#include <algorithm>
#include <cmath>

#include "toolkit/geometry.hpp"

namespace tovik::wayland {

// The pixels per inch the form is laid out at on an output of scale 1.
inline constexpr int kBaseDpi = 96;

// The output scale a form laid out at dpi is drawn for.
constexpr int scaleAt(int dpi) { return std::max(1, dpi / kBaseDpi); }

// The form pixel holding a point the compositor gives in surface coordinates.
inline Point formPixel(double x, double y, int scale) {
    return {static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale))};
}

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
