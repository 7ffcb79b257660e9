/*
 * Logs drawing calls as text and answers measuring calls by plain arithmetic on the font's pixel
 * size, so results do not depend on installed fonts. The static helpers rect and hex give the log
 * lines their common form.
 */
#include "support/recording_painter.hpp"

#include <algorithm>
#include <cstdio>

namespace tovik::testing {

void RecordingPainter::clipTo(const PixelRect& a) { log.push_back("clip " + rect(a)); }

void RecordingPainter::fillRect(const PixelRect& a, Colour c) {
    log.push_back("fill " + rect(a) + " " + hex(c));
}

void RecordingPainter::frameRect(const PixelRect& a, Colour c) {
    log.push_back("frame " + rect(a) + " " + hex(c));
}

void RecordingPainter::fillRects(std::span<const PixelRect> areas, Colour c) {
    // No areas means no log line; it also keeps front() from being called on an empty span.
    if (areas.empty()) return;
    PixelRect all = areas.front();
    for (const PixelRect& a : areas) {
        all = {std::min(all.left, a.left), std::min(all.top, a.top), std::max(all.right, a.right),
               std::max(all.bottom, a.bottom)};
    }
    log.push_back("rects " + rect(all) + " " + hex(c));
}

int RecordingPainter::textWidth(std::string_view text, const FontSpec& f) {
    int points = 0;
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so two three-byte
    // characters count as 2 and at 24 pixels measure 2 * 24 * 5 / 8 = 30.
    for (const char c : text) points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return points * f.pixelSize * 5 / 8;
}

TextInk RecordingPainter::ink(std::string_view text, const FontSpec& f) {
    // Ink given by a test replaces all four values; otherwise a 24-pixel font gets 18 and 6 for
    // the last two.
    return givenInk.value_or(TextInk{0, textWidth(text, f), f.pixelSize * 3 / 4, f.pixelSize / 4});
}

void RecordingPainter::drawText(const PixelRect&, Point o, std::string_view text, const FontSpec& f,
                                Colour c) {
    log.push_back("text " + std::to_string(o.x) + "," + std::to_string(o.y) + " '" +
                  std::string(text) + "' " + std::to_string(f.pixelSize) + "px " + hex(c));
}

std::string RecordingPainter::rect(const PixelRect& a) {
    return std::to_string(a.left) + "," + std::to_string(a.top) + "-" + std::to_string(a.right) +
           "," + std::to_string(a.bottom);
}

std::string RecordingPainter::hex(Colour c) {
    char t[12];
    std::snprintf(t, sizeof t, "%06X", c);
    return t;
}

}  // namespace tovik::testing
