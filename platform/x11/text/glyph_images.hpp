// Glyphs as Xft draws them, read back from the X server in the form Render's AddGlyphs takes,
// so that our own glyph sets hold exactly Xft's pixels.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

#include <cstdint>
#include <vector>

namespace tovik::x11 {

struct PendingGlyph {
    XftFont* font;  // open
    FT_UInt index;
    XGlyphInfo metrics;
};

// A glyph drawn white on nothing: premultiplied ARGB pixels, row by row.
struct GlyphImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool coloured = false;  // drawn for a subpixel screen: its colours differ from its alpha
};

// One round trip for all of them.
std::vector<GlyphImage> captureGlyphs(Display* display, const std::vector<PendingGlyph>& glyphs);

// Glyph images gathered for a glyph set, as A8 (grey) or ARGB32 (subpixel) data.
class GlyphUpload {
public:
    GlyphUpload(bool subpixel, int serverByteOrder);
    void add(unsigned id, const XGlyphInfo& metrics, const GlyphImage& image);
    void send(Display* display, GlyphSet set) const;

private:
    bool subpixel_;
    int byteOrder_;
    std::vector<Glyph> ids_;
    std::vector<XGlyphInfo> metrics_;
    std::vector<std::size_t> ends_;  // where each glyph's data ends
    std::vector<char> data_;
};

}  // namespace tovik::x11
