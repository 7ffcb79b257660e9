// What the screen shows of a window: its client area as the user sees it, whoever painted each
// pixel, read back from an X screen or from a screenshot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/colour.hpp"
#include "toolkit/geometry.hpp"

namespace tovik::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::optional<Rgb> parseRgb(std::string_view hex);  // "#rrggbb"
std::string toHex(const Rgb& c);
// A colour given packed 0x00BBGGRR.
Rgb fromPacked(Colour colour);
// Each channel within tolerance.
bool near(const Rgb& a, const Rgb& b, int tolerance);

class ScreenImage {
public:
    // pixels: width x height, rows top to bottom.
    ScreenImage(int width, int height, std::vector<Rgb> pixels);

    [[nodiscard]] Rgb at(Point p) const { return pixels_[index(p)]; }
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
    }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // The part of width x height at origin; pixels outside this image are black.
    [[nodiscard]] ScreenImage part(Point origin, int width, int height) const;

private:
    [[nodiscard]] std::size_t index(Point p) const {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(p.x);
    }

    int width_, height_;
    std::vector<Rgb> pixels_;
};

// How many lines of text of that colour (antialiased: within a tolerance) the area shows.
int inkLines(const ScreenImage& screen, const PixelRect& area, const Rgb& colour);

// A hash of what the area shows, to see it change.
std::uint64_t pixelDigest(const ScreenImage& screen, const PixelRect& area);

}  // namespace tovik::testing
