// What the screen shows, read back from the root window: a window's client area as the user
// sees it, whoever painted each pixel.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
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
    // The client area of window, at its place on the screen.
    ScreenImage(Display* display, Window window, int width, int height);

    [[nodiscard]] Rgb at(Point p) const { return pixels_[index(p)]; }
    [[nodiscard]] bool contains(Point p) const {
        return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_;
    }

private:
    [[nodiscard]] std::size_t index(Point p) const {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(p.x);
    }

    int width_, height_;
    std::vector<Rgb> pixels_;
};

// The window's top-left corner on the screen.
Point screenPosition(Display* display, Window window);

}  // namespace tovik::testing
