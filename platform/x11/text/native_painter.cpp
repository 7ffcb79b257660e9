/*
 * Paints into one drawable by two routes: rectangles through a GC, text through a Render picture
 * with glyphs from the glyph cache. Both take their colours from one map, filled on first use and
 * kept until the painter goes. clipTo comes before any drawing, since its area limits the
 * rectangles through the GC and is also intersected with the clip of each drawText. What was last
 * sent to the GC and the picture is remembered here, so changing either elsewhere would make those
 * records wrong.
 */
#include "platform/x11/text/native_painter.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tovik::x11 {
namespace {

// X sizes are unsigned 16-bit: a width of -3, as an inverted rectangle may have, would turn into
// 65533, so it becomes 0 and covers nothing.
XRectangle toXRectangle(const PixelRect& r) {
    return {static_cast<short>(r.left), static_cast<short>(r.top),
            static_cast<unsigned short>(std::max(0, r.width())),
            static_cast<unsigned short>(std::max(0, r.height()))};
}

}  // namespace

XftPainter::XftPainter(Display* display, Drawable target)
    : display_(display),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      colormap_(DefaultColormap(display, DefaultScreen(display))),
      target_(target),
      glyphs_(display) {
    // Asked before anything is made that the destructor, which a throw skips, would free.
    XRenderPictFormat* format = XRenderFindVisualFormat(display, visual_);
    if (format == nullptr) {
        throw std::runtime_error(
            "the X server cannot draw text on this screen (it lacks the RENDER extension or a "
            "picture format for the screen's visual)");
    }
    gc_ = XCreateGC(display, target, 0, nullptr);
    picture_ = XRenderCreatePicture(display, target, format, 0, nullptr);
}

// The display must still be open here, and also for glyphs_, which is destroyed after this body.
// The target is the caller's and is not freed.
XftPainter::~XftPainter() {
    for (auto& [key, colour] : colours_) XftColorFree(display_, visual_, colormap_, &colour);
    for (auto& [key, picture] : inks_) XRenderFreePicture(display_, picture);
    XRenderFreePicture(display_, picture_);
    XFreeGC(display_, gc_);
}

// The GC's clip and colour and the picture's clip are sent only when they change: the clock's
// label is painted each second with the same ones.
void XftPainter::clipTo(const PixelRect& area) {
    // The flag is needed besides the comparison: a new GC has no clip at all, so the first area
    // must be sent even if it equals clip_'s initial value.
    if (sentGcClip_ && clip_ == area) return;
    clip_ = area;
    sentGcClip_ = true;
    XRectangle rect = toXRectangle(area);
    XSetClipRectangles(display_, gc_, 0, 0, &rect, 1, Unsorted);
}

void XftPainter::setForeground(Colour colour) {
    const unsigned long pixel = xftColour(colour).pixel;
    // foreground_ is empty until the first call, so the first colour is sent whatever its pixel
    // value.
    if (foreground_ == pixel) return;
    foreground_ = pixel;
    XSetForeground(display_, gc_, pixel);
}

void XftPainter::fill(int left, int top, int right, int bottom, Colour colour) {
    // A negative difference would become a huge unsigned size in the request below.
    if (right <= left || bottom <= top) return;
    setForeground(colour);
    XFillRectangle(display_, target_, gc_, left, top, static_cast<unsigned>(right - left),
                   static_cast<unsigned>(bottom - top));
}

void XftPainter::fillRect(const PixelRect& a, Colour colour) {
    fill(a.left, a.top, a.right, a.bottom, colour);
}

void XftPainter::frameRect(const PixelRect& a, Colour colour) {
    // Right and bottom are exclusive, so the frame lies inside the area, one pixel thick. For 0,
    // 0, 10, 6 these are rows 0 and 5 in full, then columns 0 and 9 over rows 1 to 4, so no corner
    // is painted twice.
    fill(a.left, a.top, a.right, a.top + 1, colour);
    fill(a.left, a.bottom - 1, a.right, a.bottom, colour);
    fill(a.left, a.top + 1, a.left + 1, a.bottom - 1, colour);
    fill(a.right - 1, a.top + 1, a.right, a.bottom - 1, colour);
}

// One request for all of them: a rounded shape's rows go row by row, and a clock tick sent 170
// requests instead of 16 when each was its own.
void XftPainter::fillRects(std::span<const PixelRect> areas, Colour colour) {
    if (areas.empty()) return;
    std::vector<XRectangle> rects;
    rects.reserve(areas.size());
    for (const PixelRect& area : areas) rects.push_back(toXRectangle(area));
    setForeground(colour);
    XFillRectangles(display_, target_, gc_, rects.data(), static_cast<int>(rects.size()));
}

const XftColor& XftPainter::xftColour(Colour colour) {
    // The reference handed out stays valid while colours are added, because a std::map does not
    // move its entries.
    if (const auto found = colours_.find(colour); found != colours_.end()) return found->second;
    // Multiplying by 0x101 repeats the byte to spread 8 bits over 16: 0x80 becomes 0x8080 and 0xFF
    // becomes 0xFFFF, full intensity.
    const auto channel = [colour](int shift) {
        return static_cast<unsigned short>(((colour >> shift) & 0xFF) * 0x101);
    };
    // Red is the lowest byte of a Colour, so 0x0000FF is pure red.
    const XRenderColor value{channel(0), channel(8), channel(16), 0xFFFF};
    XftColor allocated{};
    if (XftColorAllocValue(display_, visual_, colormap_, &value, &allocated) == 0) {
        throw std::runtime_error("the screen cannot show the keypad's colours");
    }
    return colours_.emplace(colour, allocated).first->second;
}

Picture XftPainter::ink(Colour colour) {
    if (const auto found = inks_.find(colour); found != inks_.end()) return found->second;
    const XRenderColor value = xftColour(colour).color;
    return inks_.emplace(colour, XRenderCreateSolidFill(display_, &value)).first->second;
}

int XftPainter::textWidth(std::string_view text, const FontSpec& font) {
    return glyphs_.advance(text, font);
}

int XftPainter::emAscent(const FontSpec& font) { return glyphs_.emAscent(font); }

TextInk XftPainter::ink(std::string_view text, const FontSpec& font) {
    return glyphs_.ink(text, font);
}

void XftPainter::drawText(const PixelRect& clip, Point origin, std::string_view text,
                          const FontSpec& font, Colour colour) {
    const PixelRect textClip = clip.intersection(clip_);
    // The picture's clip is tracked apart from the GC's, since it also depends on each text's own
    // clip. If the two areas do not meet, an empty rectangle is set and no text shows.
    if (pictureClip_ != textClip) {
        pictureClip_ = textClip;
        XRectangle rect = toXRectangle(textClip);
        XRenderSetPictureClipRectangles(display_, picture_, 0, 0, &rect, 1);
    }
    glyphs_.draw(ink(colour), picture_, origin.x, origin.y, text, font);
}

void XftPainter::closeFonts() { glyphs_.closeFonts(); }

}  // namespace tovik::x11
