// A rectangle of screen pixels.
#pragma once

#include <algorithm>

namespace bench {

// Holds a place and size whose right and bottom edges are exclusive, so rectangles that merely
// touch have an empty intersection: x 0 width 10 and x 10 width 5 share nothing.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    [[nodiscard]] long long area() const { return static_cast<long long>(width) * height; }
    [[nodiscard]] Rect intersection(const Rect& o) const {
        const int left = std::max(x, o.x), top = std::max(y, o.y);
        const int right = std::min(x + width, o.x + o.width);
        const int bottom = std::min(y + height, o.y + o.height);
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
};

}  // namespace bench
