// The painter of the X11 window: rectangles with Xlib, text with Render from glyphs Xft drew,
// into a drawable.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/x11/text/glyph_cache.hpp"

namespace tovik::x11 {

class XftPainter final : public Painter {
public:
    XftPainter(Display* display, Drawable target);
    ~XftPainter() override;
    XftPainter(const XftPainter&) = delete;
    XftPainter& operator=(const XftPainter&) = delete;

    void clipTo(const PixelRect& area) override;
    void fillRect(const PixelRect& area, Colour colour) override;
    void frameRect(const PixelRect& area, Colour colour) override;
    void fillRects(std::span<const PixelRect> areas, Colour colour) override;
    int textWidth(std::string_view text, const FontSpec& font) override;
    int emAscent(const FontSpec& font) override;
    TextInk ink(std::string_view text, const FontSpec& font) override;
    void drawText(const PixelRect& clip, Point origin, std::string_view text, const FontSpec& font,
                  Colour colour) override;

    // After a paint: the fonts' tables go, the glyphs they drew stay on the server.
    void closeFonts();

private:
    const XftColor& xftColour(Colour colour);
    Picture ink(Colour colour);
    void setForeground(Colour colour);
    void fill(int left, int top, int right, int bottom, Colour colour);

    Display* display_;
    Visual* visual_;
    Colormap colormap_;
    Drawable target_;
    GC gc_ = nullptr;
    Picture picture_ = None;
    PixelRect clip_;
    bool sentGcClip_ = false;
    std::optional<unsigned long> foreground_;  // the GC's, once set
    std::optional<PixelRect> pictureClip_;     // the picture's, once set
    GlyphCache glyphs_;
    std::map<Colour, XftColor> colours_;
    std::map<Colour, Picture> inks_;
};

}  // namespace tovik::x11
