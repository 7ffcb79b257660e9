// The painter of the X11 window: rectangles with Xlib, text with Xft, into a drawable.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/toolkit.hpp"

namespace tovik::x11 {

// Keeps together what drawing into one drawable takes: a GC for the Xlib shapes, an XftDraw for
// the text, the current clip, and the fonts and colours already looked up. It cannot be copied,
// since two painters would then hold the same X handles.
class XftPainter final : public Painter {
public:
    XftPainter(Display* display, Drawable target);
    ~XftPainter() override;
    XftPainter(const XftPainter&) = delete;
    XftPainter& operator=(const XftPainter&) = delete;

    // Xft's drawing does not follow the clip of a GC; an XftDraw has a clip of its own.
    void clipTo(const PixelRect& area) override;
    void fillRect(const PixelRect& area, Colour colour) override;
    void frameRect(const PixelRect& area, Colour colour) override;
    void roundRect(const PixelRect& area, int radius, Colour fill, Colour outline) override;
    int textWidth(std::string_view text, const FontSpec& font) override;
    int lineHeight(const FontSpec& font) override;
    void drawText(const PixelRect& clip, Point origin, std::string_view text, const FontSpec& font,
                  Colour colour) override;

private:
    using FontKey = std::tuple<std::string, int, bool, std::uint8_t>;

    XftFont* fontFor(const FontSpec& font);
    const XftColor& xftColour(Colour colour);
    void fill(int left, int top, int right, int bottom, Colour colour);
    void fillAll(std::vector<XRectangle>& rects, Colour colour);

    Display* display_;
    Visual* visual_;
    Colormap colormap_;
    Drawable target_;
    GC gc_;
    XftDraw* draw_;
    PixelRect clip_;
    std::map<FontKey, XftFont*> fonts_;
    // A std::map leaves its elements in place as it grows, so a reference to a colour in it stays
    // valid while others are added.
    std::map<Colour, XftColor> colours_;
};

}  // namespace tovik::x11
