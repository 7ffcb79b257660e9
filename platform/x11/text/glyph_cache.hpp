// The captions' glyphs, kept on the X server. An Xft font holds tables for every character and
// glyph of its face, 800 KB a size for a Chinese face, and the keypad needs six sizes: so a font
// is open only while it draws characters it has not drawn before. Once a paint is over, those
// glyphs are copied into glyph sets of our own and the fonts are closed; text drawn later comes
// from the sets, and a font is opened again only for a character it has not drawn yet.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/linux/face_matches.hpp"
#include "platform/linux/glyph_faces.hpp"
#include "toolkit/painter.hpp"

namespace tovik::x11 {

// A glyph of a caption font: Xft's until stored in a glyph set of ours.
struct CachedGlyph {
    unsigned id = 0;    // in our glyph set
    FT_UInt index = 0;  // in the face, for Xft
    XGlyphInfo metrics{};
    bool stored = false;
};

// A caption font's face: what fontconfig matched, opened as an Xft font while it draws
// characters it has not drawn before.
struct XftFace {
    enum class Format : std::uint8_t { Grey, Subpixel };

    FcPattern* match = nullptr;  // what fontconfig chose, kept to open the font again
    XftFont* open = nullptr;
    bool metricsKnown = false;
    int emAscent = 0;
    bool formatKnown = false;
    Format format = Format::Grey;
    std::map<char32_t, CachedGlyph> glyphs;
    std::vector<char32_t> pending;  // drawn through Xft, not stored yet
};

// How far text advances the pen and its ink are as Xft measures them.
class GlyphCache : public desktop::GlyphFaces<GlyphCache, XftFace, CachedGlyph> {
public:
    explicit GlyphCache(Display* display);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The baseline below the top of the face's em box (see Painter::emAscent).
    int emAscent(const FontSpec& font);

    // Draws the text with its baseline starting at (x, y), source over target, as Xft does.
    void draw(Picture source, Picture target, int x, int y, std::string_view text,
              const FontSpec& font);

    // Stores the glyphs drawn for the first time since the last call and closes every font.
    void closeFonts();

private:
    friend GlyphFaces;
    using Format = XftFace::Format;

    XftFace makeFace(const FontSpec& font);
    CachedGlyph makeGlyph(XftFace& face, char32_t character);
    // A glyph's image lies from (pen - x, -y), width by height, as Render draws it.
    static desktop::GlyphBox boxOf(const CachedGlyph& glyph) {
        const XGlyphInfo& m = glyph.metrics;
        return {-m.x, m.y, m.width, m.height, m.xOff};
    }
    const XftFace& measuredFace(const FontSpec& font);
    XftFont* openFont(XftFace& face);
    void storePending();
    GlyphSet glyphSet(Format format);
    XRenderPictFormat* maskFormat(Format format);
    void releaseClosedFonts();

    Display* display_;
    std::optional<desktop::FaceMatches> matches_;  // where the program keeps them
    std::map<Format, GlyphSet> glyphSets_;
    unsigned nextId_ = 1;
    bool fontsReleasedOnClose_ = false;
};

}  // namespace tovik::x11
