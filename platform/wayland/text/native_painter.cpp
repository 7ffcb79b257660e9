/*
 * Writes fills and text straight into the canvas's pixels, after cutting them to the current clip.
 * Fills replace what is there, the see-through colour becoming a zero pixel, while text blends its
 * ink by glyph coverage, so a background must be painted before the text on it.
 */
#include "platform/wayland/text/native_painter.hpp"

#include <algorithm>

namespace tovik::wayland {
namespace {

// One channel of source over destination, the source covering coverage/255 of the pixel.
std::uint32_t blendChannel(std::uint32_t source, std::uint32_t destination,
                           std::uint32_t coverage) {
    // The weights add up to 255, so the result stays within a byte, and 127 rounds to the nearest:
    // 10 over 0 at coverage 243 gives 2557 / 255 = 10, where plain division would give 9.
    return (source * coverage + destination * (255 - coverage) + 127) / 255;
}

std::uint32_t blend(std::uint32_t source, std::uint32_t destination, std::uint32_t coverage) {
    std::uint32_t result = 0;
    // Alpha is blended like the colours, which keeps the pixel premultiplied: white ink at
    // coverage 128 over a transparent pixel gives 0x80808080.
    for (int shift = 0; shift < 32; shift += 8) {
        result |= blendChannel((source >> shift) & 0xFF, (destination >> shift) & 0xFF, coverage)
                  << shift;
    }
    return result;
}

}  // namespace

std::uint32_t opaquePixel(Colour colour) {
    const std::uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF,
                        blue = (colour >> 16) & 0xFF;
    // Red moves from the lowest byte to the third: 0x000000FF becomes 0xFFFF0000.
    return 0xFF000000U | red << 16 | green << 8 | blue;
}

std::uint32_t PixelPainter::pixelOf(Colour colour) const {
    // With no key set the comparison is false for every colour, so all fills are opaque.
    return seeThrough_ == colour ? 0 : opaquePixel(colour);
}

void PixelPainter::fillRect(const PixelRect& area, Colour colour) {
    // clip_ lies within the canvas, so the cut also keeps the unchecked pixel access in range.
    const PixelRect inside = area.intersection(clip_);
    const std::uint32_t pixel = pixelOf(colour);
    for (int y = inside.top; y < inside.bottom; ++y) {
        std::fill_n(&canvas_.at(inside.left, y), inside.width(), pixel);
    }
}

void PixelPainter::frameRect(const PixelRect& area, Colour colour) {
    // An empty area would otherwise still get edges one pixel thick, drawn outside it.
    if (area.width() <= 0 || area.height() <= 0) return;
    fillRect({area.left, area.top, area.right, area.top + 1}, colour);
    fillRect({area.left, area.bottom - 1, area.right, area.bottom}, colour);
    fillRect({area.left, area.top, area.left + 1, area.bottom}, colour);
    fillRect({area.right - 1, area.top, area.right, area.bottom}, colour);
}

void PixelPainter::fillRects(std::span<const PixelRect> areas, Colour colour) {
    for (const PixelRect& area : areas) fillRect(area, colour);
}

void PixelPainter::drawText(const PixelRect& clip, Point origin, std::string_view text,
                            const FontSpec& font, Colour colour) {
    const PixelRect inside = clip.intersection(clip_);
    // Ink skips the see-through test: text in the key colour is painted opaque.
    const std::uint32_t inkPixel = opaquePixel(colour);
    for (const auto& [glyph, pen] : glyphs_.layout(text, font, origin)) {
        // The glyph's top counts upwards and canvas rows downwards: a baseline at 20 and a top of
        // 12 start the bitmap at row 8.
        const int left = pen.x + glyph->left, top = pen.y - glyph->top;
        const PixelRect drawn =
            PixelRect{left, top, left + glyph->width, top + glyph->rows}.intersection(inside);
        for (int y = drawn.top; y < drawn.bottom; ++y) {
            // Bitmap positions count from the uncut corner: a glyph at left = -3 cut at x = 0
            // starts with its column 3.
            const std::uint8_t* row =
                &glyph->coverage[static_cast<std::size_t>(y - top) * glyph->width];
            for (int x = drawn.left; x < drawn.right; ++x) {
                const std::uint32_t coverage = row[x - left];
                if (coverage == 0) continue;
                std::uint32_t& pixel = canvas_.at(x, y);
                pixel = blend(inkPixel, pixel, coverage);
            }
        }
    }
}

}  // namespace tovik::wayland
