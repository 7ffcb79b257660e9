// The drawing primitives a backend provides to paint a form.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "toolkit/colour.hpp"
#include "toolkit/geometry.hpp"

namespace tovik {

// A font as a painter draws it: size already in pixels (the em height).
struct FontSpec {
    std::string_view face;
    int pixelSize;
    bool bold;
    std::uint8_t charset;
};

// Where a line's ink lies around its baseline's start: [left, right) across, above and below
// the baseline; a glyph's ink can reach past its advance on either side.
struct TextInk {
    int left = 0, right = 0, above = 0, below = 0;
    friend bool operator==(const TextInk&, const TextInk&) = default;
};

// Colours are by value (0x00BBGGRR).
class Painter {
public:
    virtual ~Painter() = default;
    virtual void clipTo(const PixelRect& area) = 0;  // nothing is drawn outside it
    virtual void fillRect(const PixelRect& area, Colour colour) = 0;
    virtual void frameRect(const PixelRect& area, Colour colour) = 0;  // 1 px, inside the area
    // Every area filled with one colour: the rows of a rounded shape come this way.
    virtual void fillRects(std::span<const PixelRect> areas, Colour colour) = 0;
    virtual int textWidth(std::string_view text, const FontSpec& font) = 0;
    // How far the baseline lies below the top of the face's em box, in pixels: the em box is
    // the face's ascender and descender (OS/2 typo values where the face has them) scaled to
    // one em together, so a face with a taller line still lays out as one em high.
    virtual int emAscent(const FontSpec& font) = 0;
    // Where the text's ink lies, in pixels from the start of its baseline.
    virtual TextInk ink(std::string_view text, const FontSpec& font) = 0;
    // Draws one line with its baseline starting at origin, clipped to clip.
    virtual void drawText(const PixelRect& clip, Point origin, std::string_view text,
                          const FontSpec& font, Colour colour) = 0;
};

}  // namespace tovik
