// The captions' glyphs, kept on the X server. An Xft font holds tables for every character and
// glyph of its face, 800 KB a size for a Chinese face, and the keypad needs six sizes: so a font
// is open only while it draws characters it has not drawn before. Once a paint is over, those
// glyphs are copied into glyph sets of our own and the fonts are closed; text drawn later comes
// from the sets, and a font is opened again only for a character it has not drawn yet.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "toolkit/painter.hpp"

namespace tovik::x11 {

class GlyphCache {
public:
    explicit GlyphCache(Display* display);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // How far the text advances the pen, as Xft measures it.
    int advance(std::string_view text, const FontSpec& font);
    // The baseline below the top of the face's em box (see Painter::emAscent).
    int emAscent(const FontSpec& font);
    TextInk ink(std::string_view text, const FontSpec& font);

    // Draws the text with its baseline starting at (x, y), source over target, as Xft does.
    void draw(Picture source, Picture target, int x, int y, std::string_view text,
              const FontSpec& font);

    // Stores the glyphs drawn for the first time since the last call and closes every font.
    void closeFonts();

private:
    enum class Format : std::uint8_t { Grey, Subpixel };
    struct CachedGlyph {
        unsigned id = 0;    // in our glyph set
        FT_UInt index = 0;  // in the face, for Xft
        XGlyphInfo metrics{};
        bool stored = false;
    };
    struct Face {
        FcPattern* match = nullptr;  // what fontconfig chose, kept to open the font again
        XftFont* open = nullptr;
        bool metricsKnown = false;
        int emAscent = 0;
        bool formatKnown = false;
        Format format = Format::Grey;
        std::map<char32_t, CachedGlyph> glyphs;
        std::vector<char32_t> pending;  // drawn through Xft, not stored yet
    };
    using FaceKey = std::tuple<std::string, int, bool, std::uint8_t>;

    Face& faceFor(const FontSpec& font);
    const Face& measuredFace(const FontSpec& font);
    XftFont* openFont(Face& face);
    const CachedGlyph& glyphFor(Face& face, char32_t character);
    void storePending();
    GlyphSet glyphSet(Format format);
    XRenderPictFormat* maskFormat(Format format);
    void releaseClosedFonts();

    Display* display_;
    std::map<FaceKey, Face> faces_;
    std::map<Format, GlyphSet> glyphSets_;
    unsigned nextId_ = 1;
    bool fontsReleasedOnClose_ = false;
};

}  // namespace tovik::x11
