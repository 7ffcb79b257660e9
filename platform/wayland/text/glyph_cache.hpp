// The captions' glyphs, rendered once by FreeType in the face fontconfig chooses for each font
// (the captions' pattern both Linux programs ask for: the design's face, then the families
// standing in for it) and kept as coverage bitmaps for the program's life, so that a caption
// drawn again is the same pixels. A face is open only while it renders glyphs not rendered
// before: an open CJK face keeps megabytes of its file and tables in memory.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/face_matches.hpp"
#include "platform/linux/glyph_faces.hpp"
#include "toolkit/painter.hpp"

namespace tovik::wayland {

struct Glyph {
    int left = 0, top = 0;  // the bitmap's top-left from the pen, top upwards
    int width = 0, rows = 0;
    int advance = 0;                     // whole pixels, as the hinted face advances
    std::vector<std::uint8_t> coverage;  // rows * width, 0 to 255
};

// A caption font's face: what fontconfig matched, opened while it renders glyphs.
struct FreeTypeFace {
    std::string file;  // empty when fontconfig matched no face: nothing is drawn
    int index = 0;
    int pixelSize = 0;
    FT_Face face = nullptr;  // while open
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    bool embolden = false;
    bool monochrome = false;
    int emAscent = 0;
    std::map<char32_t, Glyph> glyphs;
};

class GlyphCache : public desktop::GlyphFaces<GlyphCache, FreeTypeFace, Glyph> {
public:
    // Throws std::runtime_error when FreeType cannot start.
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The baseline below the top of the face's em box (see Painter::emAscent).
    int emAscent(const FontSpec& font);
    // Gives back every open face; the glyphs and metrics stay, and a face opens again for a
    // glyph it has not rendered yet.
    void closeFaces();

    struct Placed {
        const Glyph* glyph;
        Point pen;  // where the glyph's pen stands on the baseline
    };
    // The text's glyphs with the baseline starting at origin.
    std::vector<Placed> layout(std::string_view text, const FontSpec& font, Point origin);

private:
    friend GlyphFaces;

    FreeTypeFace makeFace(const FontSpec& font);
    Glyph makeGlyph(FreeTypeFace& face, char32_t character);
    static desktop::GlyphBox boxOf(const Glyph& glyph) {
        return {glyph.left, glyph.top, glyph.width, glyph.rows, glyph.advance};
    }
    bool open(FreeTypeFace& face);

    FT_Library library_ = nullptr;
    std::optional<desktop::FaceMatches> matches_;  // where the program keeps them
};

}  // namespace tovik::wayland
