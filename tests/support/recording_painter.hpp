// A painter that records every drawing call as a line of text, in order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolkit/painter.hpp"

namespace tovik::testing {

// Every character (UTF-8 code point) is 5/8 em wide; the baseline lies 3/4 em below the top
// of the em box, and the ink fills the em box unless a test gives other ink.
class RecordingPainter final : public Painter {
public:
    std::vector<std::string> log;
    std::optional<TextInk> givenInk;

    void clipTo(const PixelRect& a) override;
    void fillRect(const PixelRect& a, Colour c) override;
    void frameRect(const PixelRect& a, Colour c) override;
    // "rects L,T-R,B COLOUR": the rectangle that holds them all
    void fillRects(std::span<const PixelRect> areas, Colour c) override;
    int textWidth(std::string_view text, const FontSpec& f) override;
    int emAscent(const FontSpec& f) override { return f.pixelSize * 3 / 4; }
    TextInk ink(std::string_view text, const FontSpec& f) override;
    // "text X,Y 'TEXT' SIZEpx RRGGBB"
    void drawText(const PixelRect&, Point o, std::string_view text, const FontSpec& f,
                  Colour c) override;

    static std::string rect(const PixelRect& a);  // "L,T-R,B"
    static std::string hex(Colour c);             // six hex digits
};

}  // namespace tovik::testing
