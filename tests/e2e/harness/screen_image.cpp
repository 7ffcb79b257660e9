/*
 * Converts colours between text, packed and channel form, and cuts, compares and measures images
 * stored row by row. Cutting a part tolerates coordinates outside the image, but counting ink and
 * hashing read pixels unchecked, so their area must lie within it.
 */
#include "screen_image.hpp"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace tovik::testing {

std::optional<Rgb> parseRgb(std::string_view hex) {
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    char* end = nullptr;
    const std::string digits(hex.substr(1));
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // strtoul stops at the first character that is no hex digit: in #12345g that is before the
    // end, so the text is refused.
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    return Rgb{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>(value & 0xFF)};
}

std::string toHex(const Rgb& c) {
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

ScreenImage::ScreenImage(int width, int height, std::vector<Rgb> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    // The signs are tested first, as -1 by -1 converted to size_t multiplies to 1 and would match
    // a single pixel. The count comes from pixels_ because the parameter has already been moved
    // from.
    if (width < 0 || height < 0 ||
        pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("an image's pixels do not fill its size");
    }
}

ScreenImage ScreenImage::part(Point origin, int width, int height) const {
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Point p{origin.x + x, origin.y + y};
            pixels.push_back(contains(p) ? at(p) : Rgb{});
        }
    }
    return {width, height, std::move(pixels)};
}

int inkLines(const ScreenImage& screen, const PixelRect& area, const Rgb& colour) {
    int lines = 0;
    bool inLine = false;
    for (int y = area.top; y < area.bottom; ++y) {
        bool inked = false;
        for (int x = area.left; x < area.right && !inked; ++x)
            inked = near(screen.at({x, y}), colour, 80);
        // Only the step from a bare row to an inked one counts: ink in rows 3 to 9 and 13 to 19
        // makes two lines.
        if (inked && !inLine) ++lines;
        inLine = inked;
    }
    return lines;
}

std::uint64_t pixelDigest(const ScreenImage& screen, const PixelRect& area) {
    std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const Rgb c = screen.at({x, y});
            // The channels are mixed in one after another, so the hash depends on where a colour
            // stands too.
            for (const int v : {c.r, c.g, c.b})
                hash = (hash ^ static_cast<std::uint64_t>(v)) * 1099511628211ULL;
        }
    }
    return hash;
}

}  // namespace tovik::testing
