/*
 * Works out, row by row, which pixels of a rounded rectangle are inside and splits them into
 * outline and fill. One point test decides everything: a row's run is found by probing with it
 * from both ends, and a row's fill by comparing its run with those of the rows next to it. Nothing
 * is kept between calls.
 */
#include "toolkit/round_rect.hpp"

#include <algorithm>

namespace tovik {

bool insideRoundRect(const PixelRect& area, int radius, Point p) {
    if (!area.contains(p)) return false;
    // Distance to the nearest corner circle's centre, measured from the pixel's centre.
    const int cx = p.x < area.left + radius     ? area.left + radius
                   : p.x >= area.right - radius ? area.right - radius
                                                : p.x;
    const int cy = p.y < area.top + radius       ? area.top + radius
                   : p.y >= area.bottom - radius ? area.bottom - radius
                                                 : p.y;
    if (cx == p.x || cy == p.y) return true;
    // With radius 5 and the area at the origin, pixel (0, 0) gives 20.25 + 20.25 = 40.5, more than
    // 25, so it is outside; (1, 1) gives 24.5 and is inside.
    const double dx = p.x + 0.5 - cx;
    const double dy = p.y + 0.5 - cy;
    return dx * dx + dy * dy <= static_cast<double>(radius) * radius;
}

PixelRun roundRectRow(const PixelRect& area, int radius, int y) {
    if (y < area.top || y >= area.bottom) return {};
    int left = area.left;
    while (left < area.right && !insideRoundRect(area, radius, {left, y})) ++left;
    int right = area.right;
    while (right > left && !insideRoundRect(area, radius, {right - 1, y})) --right;
    return {left, right};
}

// A row's pixels under the rows above and below it are inside; the rest of the row, and the
// whole of a row with no such pixels, is outline.
RoundRectRows roundRectRows(const PixelRect& shape, int radius, const PixelRect& within) {
    RoundRectRows rows;
    const auto add = [&within](std::vector<PixelRect>& to, int left, int right, int y) {
        const PixelRect run = PixelRect{left, y, right, y + 1}.intersection(within);
        if (run.width() > 0 && run.height() > 0) to.push_back(run);
    };
    const int top = std::max(shape.top, within.top), bottom = std::min(shape.bottom, within.bottom);
    for (int y = top; y < bottom; ++y) {
        const PixelRun row = roundRectRow(shape, radius, y);
        if (row.right <= row.left) continue;
        // The neighbours are taken from the whole shape, not from within, so clipping never adds
        // an outline along the cut. Past the top or bottom the run is {0, 0}, which leaves no
        // inner part wherever the shape lies.
        const PixelRun above = roundRectRow(shape, radius, y - 1);
        const PixelRun below = roundRectRow(shape, radius, y + 1);
        // In a 20 by 20 shape of radius 5, row 1 is [1, 19) under a row 0 of [3, 17): columns 3 to
        // 16 are fill, two on either side outline.
        const int innerLeft = std::max({row.left + 1, above.left, below.left});
        const int innerRight = std::min({row.right - 1, above.right, below.right});
        if (innerRight <= innerLeft) {
            add(rows.outline, row.left, row.right, y);
            continue;
        }
        add(rows.outline, row.left, innerLeft, y);
        add(rows.fill, innerLeft, innerRight, y);
        add(rows.outline, innerRight, row.right, y);
    }
    return rows;
}

}  // namespace tovik
