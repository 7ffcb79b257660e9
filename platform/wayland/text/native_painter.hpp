// The toolkit's painter on a canvas: rectangles and FreeType glyphs. The window's see-through
// colour is painted fully transparent (alpha 0), which the compositor shows through.
#pragma once

#include <optional>

#include "platform/wayland/text/canvas.hpp"
#include "platform/wayland/text/glyph_cache.hpp"
#include "toolkit/painter.hpp"

namespace tovik::wayland {

class PixelPainter final : public Painter {
public:
    PixelPainter(Canvas& canvas, GlyphCache& glyphs)
        : canvas_(canvas), glyphs_(glyphs), clip_(canvas.bounds()) {}

    // Fills of colour key are see-through from now on.
    void seeThrough(Colour key) { seeThrough_ = key; }

    void clipTo(const PixelRect& area) override { clip_ = area.intersection(canvas_.bounds()); }
    void fillRect(const PixelRect& area, Colour colour) override;
    void frameRect(const PixelRect& area, Colour colour) override;
    void fillRects(std::span<const PixelRect> areas, Colour colour) override;
    int textWidth(std::string_view text, const FontSpec& font) override {
        return glyphs_.advance(text, font);
    }
    int emAscent(const FontSpec& font) override { return glyphs_.emAscent(font); }
    TextInk ink(std::string_view text, const FontSpec& font) override {
        return glyphs_.ink(text, font);
    }
    void drawText(const PixelRect& clip, Point origin, std::string_view text, const FontSpec& font,
                  Colour colour) override;

private:
    [[nodiscard]] std::uint32_t pixelOf(Colour colour) const;

    Canvas& canvas_;
    GlyphCache& glyphs_;
    PixelRect clip_;
    std::optional<Colour> seeThrough_;
};

// An opaque colour (0x00BBGGRR) as an ARGB8888 pixel.
std::uint32_t opaquePixel(Colour colour);

}  // namespace tovik::wayland
