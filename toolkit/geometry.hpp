// Places and sizes: twips as the design gives them, pixels as the screen shows them.
#pragma once

namespace tovik {

inline constexpr int kTwipsPerInch = 1440;

// A length in twips as pixels at dpi, rounded to the nearest pixel.
int twipsToPixels(int twips, int dpi);

struct TwipRect {
    int left, top, width, height;
};

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

// Half-open pixel rectangle [left, right) x [top, bottom).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    [[nodiscard]] int width() const { return right - left; }
    [[nodiscard]] int height() const { return bottom - top; }
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    [[nodiscard]] bool intersects(const PixelRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    [[nodiscard]] bool covers(const PixelRect& o) const {
        return left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom;
    }
    // The part shared with o; empty (no width or height) where they do not meet.
    [[nodiscard]] PixelRect intersection(const PixelRect& o) const {
        PixelRect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
                    right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
        if (r.right < r.left) r.right = r.left;
        if (r.bottom < r.top) r.bottom = r.top;
        return r;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace tovik
