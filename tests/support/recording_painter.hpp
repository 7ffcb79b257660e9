// A painter that records every drawing call as a line of text, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit.hpp"

namespace tovik::testing {

// Every character (UTF-8 code point) is 10 px wide; lines are 20 px high.
class RecordingPainter final : public Painter {
public:
    std::vector<std::string> log;

    void clipTo(const PixelRect& a) override;
    void fillRect(const PixelRect& a, Colour c) override;
    void frameRect(const PixelRect& a, Colour c) override;
    void roundRect(const PixelRect& a, int r, Colour fill, Colour outline) override;
    int textWidth(std::string_view text, const FontSpec&) override;
    int lineHeight(const FontSpec&) override { return 20; }
    // "text X,Y 'TEXT' SIZEpx RRGGBB"
    void drawText(const PixelRect&, Point o, std::string_view text, const FontSpec& f,
                  Colour c) override;

    static std::string rect(const PixelRect& a);  // "L,T-R,B"
    static std::string hex(Colour c);             // six hex digits
};

}  // namespace tovik::testing
