// The captions' glyphs, kept on the X server. An Xft font holds tables for every character and
// glyph of its face, 800 KB a size for a Chinese face, and the keypad needs six sizes: so a font
// is open only while it draws characters it has not drawn before. Once a paint is over, those
// glyphs are copied into glyph sets of our own and the fonts are closed; text drawn later comes
// from the sets, and a font is opened again only for a character it has not drawn yet.
// The program keeps the glyphs between starts too (KeptGlyphs): a start that finds its file
// holding uploads a face's glyphs into the sets when the face is first asked for, and matches
// and opens a face only for a character the file lacks; each glyph stored anew is added to the
// file.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/face_matches.hpp"
#include "platform/linux/glyph_faces.hpp"
#include "platform/linux/kept_glyphs.hpp"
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

    // The caption font, for matching it where the face came from the kept glyphs.
    std::string name;
    int pixelSize = 0;
    bool bold = false;
    std::uint8_t charset = 0;
    [[nodiscard]] FontSpec font() const { return {name, pixelSize, bold, charset}; }

    FcPattern* match = nullptr;  // what fontconfig chose, once asked; kept to open the font again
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
    bool loadKeptFace(const FontSpec& font, XftFace& face);
    FcPattern* matchOf(const FontSpec& font);
    desktop::FaceMatches& keptMatches();
    // A glyph's image lies from (pen - x, -y), width by height, as Render draws it.
    static desktop::GlyphBox boxOf(const CachedGlyph& glyph) {
        const XGlyphInfo& m = glyph.metrics;
        return {-m.x, m.y, m.width, m.height, m.xOff};
    }
    const XftFace& measuredFace(const FontSpec& font);
    XftFont* openFont(XftFace& face);
    void storePending();
    void keep(std::vector<desktop::KeptFace> added);
    GlyphSet glyphSet(Format format);
    XRenderPictFormat* maskFormat(Format format);
    void releaseClosedFonts();

    Display* display_;
    std::string settings_;                         // the display's, that Xft renders by
    bool keeping_;                                 // the matches and glyphs between starts
    std::optional<desktop::FaceMatches> matches_;  // read when a face is first matched
    std::optional<desktop::KeptGlyphs> keptGlyphs_;
    bool keptRead_ = false;
    std::vector<desktop::KeptFace> unloadedFaces_;  // kept, not asked for yet
    std::map<Format, GlyphSet> glyphSets_;
    unsigned nextId_ = 1;
    bool fontsReleasedOnClose_ = false;
    bool started_ = false;  // the first paint's fonts are closed
};

}  // namespace tovik::x11
