// The rounded shapes' one geometry: what is painted, what takes the mouse and what the window
// keeps of its own all come from it, so they cannot drift apart.
#pragma once

#include <vector>

#include "toolkit/geometry.hpp"

namespace tovik {

// Corner radius of the rounded shapes.
inline constexpr int kShapeCornerTwips = 75;

// Whether a pixel lies inside a rounded rectangle.
bool insideRoundRect(const PixelRect& area, int radius, Point p);

// The pixels of row y inside a rounded rectangle, [left, right); empty outside its rows.
struct PixelRun {
    int left = 0, right = 0;
    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};
PixelRun roundRectRow(const PixelRect& area, int radius, int y);

// A rounded rectangle's rows as drawn, those within an area: its outline is every pixel of the
// shape with a side neighbour outside it, its fill the rest. Rows one pixel high, top to bottom.
struct RoundRectRows {
    std::vector<PixelRect> fill, outline;
};
RoundRectRows roundRectRows(const PixelRect& shape, int radius, const PixelRect& within);

}  // namespace tovik
