/*
 * Copies a window's area out of the root window into eight-bit channels, row by row, and converts
 * colours between text, packed and per-channel form. Reading from the root gives what the screen
 * shows there, including other windows lying on top.
 */
#include "screen_image.hpp"

#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "toolkit/colour.hpp"
#include "toolkit/geometry.hpp"

namespace tovik::testing {
namespace {

// Scales one channel to 0-255 whatever its width. With a green mask of 0x07E0 the shift is 5 and
// the maximum 63, so a stored 32 becomes 32 * 255 / 63 = 129. An empty mask must return early, or
// the division would be by zero.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(value * 255 / max);
}

}  // namespace

std::optional<Rgb> parseRgb(std::string_view hex) {
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    char* end = nullptr;
    const std::string digits(hex.substr(1));
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // Parsing stops at the first character that is no hex digit, so "#12x456" leaves end short and
    // gives nothing.
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    return Rgb{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>(value & 0xFF)};
}

std::string toHex(const Rgb& c) {
    // Seven characters and the terminating zero, which fits as long as each channel is within
    // 0-255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

Rgb fromPacked(Colour colour) {
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Point screenPosition(Display* display, Window window) {
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

ScreenImage::ScreenImage(Display* display, Window window, int width, int height)
    : width_(width), height_(height) {
    const Point origin = screenPosition(display, window);
    // The rectangle must lie wholly on the screen, or the server answers with a BadMatch error
    // instead of an image.
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), origin.x, origin.y,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("cannot read the screen");
    pixels_.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels_.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                               channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
}

}  // namespace tovik::testing
