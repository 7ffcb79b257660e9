#include "platform/x11/text/glyph_cache.hpp"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/linux/face_metrics.hpp"
#include "platform/linux/font_pattern.hpp"
#include "platform/linux/font_stamps.hpp"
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

// Besides: the server, whose Render composes what Xft draws.
std::string renderingSettings(Display* display, const std::string& xftSettings) {
    int major = 0, minor = 0;
    XRenderQueryVersion(display, &major, &minor);
    return xftSettings + "|server " + ServerVendor(display) + " " +
           std::to_string(VendorRelease(display)) + ", render " + std::to_string(major) + "." +
           std::to_string(minor);
}

// The libraries that rendered the glyphs and the program that stored them: a new version of
// either may draw other pixels.
std::vector<std::string> codeStamps() {
    return {desktop::stampOfCodeAt(reinterpret_cast<const void*>(&XftFontOpenPattern)),
            desktop::stampOfCodeAt(reinterpret_cast<const void*>(&FT_Load_Glyph)),
            desktop::stampOfCodeAt(reinterpret_cast<const void*>(&codeStamps))};
}

std::string fileOf(const FcPattern* match) {
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    return file != nullptr ? reinterpret_cast<const char*>(file) : "";
}

desktop::KeptGlyph keptGlyph(char32_t character, const CachedGlyph& glyph, GlyphImage&& image) {
    const XGlyphInfo& box = glyph.metrics;
    desktop::KeptGlyph kept;
    kept.character = character;
    kept.index = glyph.index;
    kept.x = box.x;
    kept.y = box.y;
    kept.width = box.width;
    kept.height = box.height;
    kept.xOff = box.xOff;
    kept.yOff = box.yOff;
    kept.pixels = std::move(image.pixels);
    return kept;
}

// Each face of added joins contents, with the glyphs it does not hold yet.
void merge(desktop::KeptContents& contents, std::vector<desktop::KeptFace>&& added) {
    for (desktop::KeptFace& face : added) {
        const auto same = [&face](const desktop::KeptFace& kept) { return kept.isFor(face); };
        const auto found = std::find_if(contents.faces.begin(), contents.faces.end(), same);
        if (found == contents.faces.end()) {
            contents.faces.push_back(std::move(face));
            continue;
        }
        for (desktop::KeptGlyph& glyph : face.glyphs) {
            const auto held = [&glyph](const desktop::KeptGlyph& kept) {
                return kept.character == glyph.character;
            };
            if (std::none_of(found->glyphs.begin(), found->glyphs.end(), held)) {
                found->glyphs.push_back(std::move(glyph));
            }
        }
    }
}

}  // namespace

GlyphCache::GlyphCache(Display* display)
    : display_(display), settings_(xftSettings(display)), keeping_(desktop::faceMatchesKept()) {
    if (keeping_) keptGlyphs_.emplace("x11-glyphs", renderingSettings(display, settings_));
}

// The file is read when the first paint asks for a face, after the window was asked to map, so
// that reading it overlaps the window manager's work. Each face's glyphs are uploaded the first
// time it is asked for, and its images then leave memory (a glyph stored later is added to the
// file as it is then).
bool GlyphCache::loadKeptFace(const FontSpec& font, XftFace& face) {
    if (!keptGlyphs_) return false;
    if (!keptRead_) {
        keptRead_ = true;
        if (std::optional<desktop::KeptContents> contents = keptGlyphs_->read()) {
            unloadedFaces_ = std::move(contents->faces);
        }
    }
    const auto kept = std::find_if(
        unloadedFaces_.begin(), unloadedFaces_.end(), [&font](const desktop::KeptFace& k) {
            return k.name == font.face && k.pixelSize == font.pixelSize && k.bold == font.bold &&
                   k.charset == font.charset;
        });
    if (kept == unloadedFaces_.end()) return false;
    face.metricsKnown = true;
    face.emAscent = kept->emAscent;
    face.formatKnown = true;
    face.format = kept->subpixel ? Format::Subpixel : Format::Grey;
    GlyphUpload upload(kept->subpixel, ImageByteOrder(display_));
    for (desktop::KeptGlyph& glyph : kept->glyphs) {
        CachedGlyph cached;
        cached.id = nextId_++;
        cached.index = glyph.index;
        cached.metrics = {glyph.width, glyph.height, glyph.x, glyph.y, glyph.xOff, glyph.yOff};
        cached.stored = true;
        upload.add(cached.id, cached.metrics,
                   {glyph.width, glyph.height, std::move(glyph.pixels), kept->subpixel});
        face.glyphs.emplace(glyph.character, cached);
    }
    upload.send(display_, glyphSet(face.format));
    unloadedFaces_.erase(kept);
    return true;
}

GlyphCache::~GlyphCache() {
    for (auto& [key, face] : faces()) {
        if (face.open != nullptr) XftFontClose(display_, face.open);
        FcPatternDestroy(face.match);
    }
    for (auto& [format, set] : glyphSets_) XRenderFreeGlyphSet(display_, set);
}

XftFace GlyphCache::makeFace(const FontSpec& font) {
    XftFace face;
    face.name = font.face;
    face.pixelSize = font.pixelSize;
    face.bold = font.bold;
    face.charset = font.charset;
    if (!loadKeptFace(font, face)) face.match = matchOf(font);
    return face;
}

desktop::FaceMatches& GlyphCache::keptMatches() {
    if (!matches_) {
        matches_.emplace("x11-face-matches", settings_, desktop::FaceMatches::CharacterSets::Kept);
    }
    return *matches_;
}

FcPattern* GlyphCache::matchOf(const FontSpec& font) {
    FcPattern* pattern = desktop::captionPattern(font);
    const auto fontconfigMatch = [this](FcPattern* request) {
        FcResult result{};
        return XftFontMatch(display_, DefaultScreen(display_), request, &result);
    };
    FcPattern* match =
        keeping_ ? keptMatches().matchFor(pattern, fontconfigMatch) : fontconfigMatch(pattern);
    FcPatternDestroy(pattern);
    if (match == nullptr) throw std::runtime_error(noMatchReason());
    return match;
}

XftFont* GlyphCache::openFont(XftFace& face) {
    if (face.open != nullptr) return face.open;
    if (face.match == nullptr) face.match = matchOf(face.font());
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
    // Called after every paint; most draw only stored glyphs, with no font open and nothing
    // to store.
    const auto isOpen = [](const auto& entry) { return entry.second.open != nullptr; };
    if (started_ && std::ranges::none_of(faces(), isOpen)) return;
    // The texts that change, the clock's, change by their digits: a face takes all ten along
    // while it is open, so that a new digit never opens it again.
    for (auto& [key, face] : faces()) {
        if (face.open == nullptr) continue;
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) glyphFor(face, digit);
    }
    storePending();
    bool closed = false;
    for (auto& [key, face] : faces()) {
        if (face.open == nullptr) continue;
        XftFontClose(display_, face.open);
        face.open = nullptr;
        closed = true;
    }
    // What the start freed (the fonts' tables where fonts were opened, the kept file and its
    // images where not) leaves free pages at the heap's top and inside it: they go back to
    // the system rather than wait for the next font.
    if (closed || !started_) malloc_trim(0);
    started_ = true;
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
    std::vector<GlyphImage> images = captureGlyphs(display_, pending);

    std::map<Format, GlyphUpload> uploads;
    std::vector<desktop::KeptFace> added;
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
        desktop::KeptFace& kept = added.emplace_back();
        kept.name = face.name;
        kept.pixelSize = face.pixelSize;
        kept.bold = face.bold;
        kept.charset = face.charset;
        kept.emAscent = face.emAscent;
        kept.subpixel = face.format == Format::Subpixel;
        for (const char32_t character : face.pending) {
            CachedGlyph& glyph = face.glyphs.at(character);
            upload.add(glyph.id, glyph.metrics, *image);
            glyph.stored = true;
            if (keptGlyphs_) kept.glyphs.push_back(keptGlyph(character, glyph, std::move(*image)));
            ++image;
        }
        face.pending.clear();
    }
    for (const auto& [format, upload] : uploads) upload.send(display_, glyphSet(format));
    if (keptGlyphs_) keep(std::move(added));
}

// Added to the file as it is now: another start may have written it meanwhile, and its images
// are not kept in memory. Where it does not hold, it is begun anew with the stamps of now.
void GlyphCache::keep(std::vector<desktop::KeptFace> added) {
    desktop::KeptContents contents = keptGlyphs_->read().value_or(desktop::KeptContents{});
    if (contents.stamps.empty()) {
        contents.stamps = keptMatches().stamps();
        for (std::string& stamp : codeStamps()) contents.stamps.push_back(std::move(stamp));
    }
    for (const auto& [key, face] : faces()) {
        if (face.match != nullptr) contents.stamps.push_back(desktop::stampOf(fileOf(face.match)));
    }
    std::sort(contents.stamps.begin(), contents.stamps.end());
    contents.stamps.erase(std::unique(contents.stamps.begin(), contents.stamps.end()),
                          contents.stamps.end());
    merge(contents, std::move(added));
    keptGlyphs_->write(contents);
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
