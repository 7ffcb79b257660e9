#include "platform/x11/text/glyph_cache.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/linux/face_metrics.hpp"
#include "platform/linux/font_pattern.hpp"
#include "platform/x11/text/font_failure.hpp"
#include "platform/x11/text/glyph_images.hpp"

namespace tovik::x11 {
namespace {

// The em box's ascent of an open font, by the rule both Linux painters share.
int emAscentOf(XftFont* font) {
    double pixelSize = 0;
    FcPatternGetDouble(font->pattern, FC_PIXEL_SIZE, 0, &pixelSize);
    FT_Face face = XftLockFace(font);
    const int ascent = desktop::emAscentOf(face, pixelSize, font->ascent, font->descent);
    if (face != nullptr) XftUnlockFace(font);
    return ascent;
}

// What Xft adds to a face's pattern besides fontconfig's rules: the user's Xft resources, the
// screen's size (for the dots per inch where no resource gives them) and its subpixel order.
std::string xftSettings(Display* display) {
    const char* resources = XResourceManagerString(display);
    const int screen = DefaultScreen(display);
    return std::string(resources != nullptr ? resources : "") + "|screen " +
           std::to_string(DisplayWidth(display, screen)) + "x" +
           std::to_string(DisplayHeight(display, screen)) + " px " +
           std::to_string(DisplayWidthMM(display, screen)) + "x" +
           std::to_string(DisplayHeightMM(display, screen)) + " mm, subpixels " +
           std::to_string(XRenderQuerySubpixelOrder(display, screen));
}

}  // namespace

GlyphCache::GlyphCache(Display* display) : display_(display) {
    if (desktop::faceMatchesKept()) {
        matches_.emplace("x11-face-matches", xftSettings(display),
                         desktop::FaceMatches::CharacterSets::Kept);
    }
}

GlyphCache::~GlyphCache() {
    for (auto& [key, face] : faces()) {
        if (face.open != nullptr) XftFontClose(display_, face.open);
        FcPatternDestroy(face.match);
    }
    for (auto& [format, set] : glyphSets_) XRenderFreeGlyphSet(display_, set);
}

XftFace GlyphCache::makeFace(const FontSpec& font) {
    FcPattern* pattern = desktop::captionPattern(font);
    const auto fontconfigMatch = [this](FcPattern* request) {
        FcResult result{};
        return XftFontMatch(display_, DefaultScreen(display_), request, &result);
    };
    FcPattern* match =
        matches_ ? matches_->matchFor(pattern, fontconfigMatch) : fontconfigMatch(pattern);
    FcPatternDestroy(pattern);
    if (match == nullptr) throw std::runtime_error(noMatchReason());
    XftFace face;
    face.match = match;
    return face;
}

XftFont* GlyphCache::openFont(XftFace& face) {
    if (face.open != nullptr) return face.open;
    if (!fontsReleasedOnClose_) releaseClosedFonts();
    FcPattern* pattern = FcPatternDuplicate(face.match);
    face.open = XftFontOpenPattern(display_, pattern);  // owns the pattern once it opens
    if (face.open == nullptr) {
        FcPatternDestroy(pattern);
        throw std::runtime_error(openFailureReason(face.match));
    }
    face.emAscent = emAscentOf(face.open);
    face.metricsKnown = true;
    return face.open;
}

// Xft keeps up to 16 closed fonts, tables and all, in case they are opened again; ours are
// closed because their glyphs are kept elsewhere. The other defaults stay as they were: they
// are what Xft substitutes into an empty pattern, from the user's resources or its own.
void GlyphCache::releaseClosedFonts() {
    FcPattern* defaults = FcPatternCreate();
    XftDefaultSubstitute(display_, DefaultScreen(display_), defaults);
    FcPatternDel(defaults, XFT_MAX_UNREF_FONTS);
    FcPatternAddInteger(defaults, XFT_MAX_UNREF_FONTS, 0);
    XftDefaultSet(display_, defaults);  // owns the pattern
    fontsReleasedOnClose_ = true;
}

CachedGlyph GlyphCache::makeGlyph(XftFace& face, char32_t character) {
    XftFont* font = openFont(face);
    CachedGlyph glyph;
    glyph.id = nextId_++;
    glyph.index = XftCharIndex(display_, font, character);
    XftGlyphExtents(display_, font, &glyph.index, 1, &glyph.metrics);
    face.pending.push_back(character);
    return glyph;
}

// A face's metrics are known from its first opening on, closed or not.
const XftFace& GlyphCache::measuredFace(const FontSpec& font) {
    XftFace& face = faceFor(font);
    if (!face.metricsKnown) openFont(face);
    return face;
}

int GlyphCache::emAscent(const FontSpec& font) { return measuredFace(font).emAscent; }

void GlyphCache::draw(Picture source, Picture target, int x, int y, std::string_view text,
                      const FontSpec& font) {
    XftFace& face = faceFor(font);
    const std::vector<const CachedGlyph*> glyphs = glyphsOf(face, text);
    if (glyphs.empty()) return;
    std::vector<unsigned> ids;
    std::vector<FT_UInt> indexes;
    bool allStored = true;
    for (const CachedGlyph* glyph : glyphs) {
        ids.push_back(glyph->id);
        indexes.push_back(glyph->index);
        allStored = allStored && glyph->stored;
    }
    const int count = static_cast<int>(glyphs.size());
    if (allStored) {
        XRenderCompositeString32(display_, PictOpOver, source, target, maskFormat(face.format),
                                 glyphSet(face.format), 0, 0, x, y, ids.data(), count);
    } else {
        // A glyph not stored yet belongs to a font still open: Xft draws the whole text.
        XftGlyphRender(display_, PictOpOver, source, openFont(face), target, 0, 0, x, y,
                       indexes.data(), count);
    }
}

void GlyphCache::closeFonts() {
    // The texts that change, the clock's, change by their digits: a face takes all ten along
    // while it is open, so that a new digit never opens it again.
    for (auto& [key, face] : faces()) {
        if (face.open == nullptr) continue;
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) glyphFor(face, digit);
    }
    storePending();
    for (auto& [key, face] : faces()) {
        if (face.open == nullptr) continue;
        XftFontClose(display_, face.open);
        face.open = nullptr;
    }
}

void GlyphCache::storePending() {
    std::vector<PendingGlyph> pending;
    for (auto& [key, face] : faces()) {
        for (const char32_t character : face.pending) {
            const CachedGlyph& glyph = face.glyphs.at(character);
            pending.push_back({face.open, glyph.index, glyph.metrics});
        }
    }
    if (pending.empty()) return;
    const std::vector<GlyphImage> images = captureGlyphs(display_, pending);

    std::map<Format, GlyphUpload> uploads;
    auto image = images.begin();
    for (auto& [key, face] : faces()) {
        if (face.pending.empty()) continue;
        // One mask format for all glyphs of a face and size, as Xft has: subpixel when Xft
        // drew them in colour fringes.
        if (!face.formatKnown) {
            const auto end = image + static_cast<std::ptrdiff_t>(face.pending.size());
            const bool coloured =
                std::any_of(image, end, [](const GlyphImage& i) { return i.coloured; });
            face.format = coloured ? Format::Subpixel : Format::Grey;
            face.formatKnown = true;
        }
        GlyphUpload& upload =
            uploads
                .try_emplace(face.format, face.format == Format::Subpixel, ImageByteOrder(display_))
                .first->second;
        for (const char32_t character : face.pending) {
            CachedGlyph& glyph = face.glyphs.at(character);
            upload.add(glyph.id, glyph.metrics, *image++);
            glyph.stored = true;
        }
        face.pending.clear();
    }
    for (const auto& [format, upload] : uploads) upload.send(display_, glyphSet(format));
}

GlyphSet GlyphCache::glyphSet(Format format) {
    if (const auto found = glyphSets_.find(format); found != glyphSets_.end()) {
        return found->second;
    }
    return glyphSets_.emplace(format, XRenderCreateGlyphSet(display_, maskFormat(format)))
        .first->second;
}

XRenderPictFormat* GlyphCache::maskFormat(Format format) {
    return XRenderFindStandardFormat(display_,
                                     format == Format::Grey ? PictStandardA8 : PictStandardARGB32);
}

}  // namespace tovik::x11
