/*
 * Renders characters with FreeType in the faces fontconfig matches, and lines the results up along
 * a baseline. makeFace settles what lasts for a font: file, size, load flags and ascent. makeGlyph
 * needs the FreeType face itself and calls open, which loads it again if closeFaces has run since.
 * Rendered glyphs are copies, so they outlive the open face.
 */
#include "platform/wayland/text/glyph_cache.hpp"

#include FT_SYNTHESIS_H

#include <algorithm>
#include <stdexcept>

#include "platform/linux/face_metrics.hpp"
#include "platform/linux/font_pattern.hpp"

namespace tovik::wayland {
namespace {

// Fontconfig leaves value alone when the pattern lacks the property, so otherwise stands.
bool flag(FcPattern* pattern, const char* object, bool otherwise) {
    FcBool value = otherwise ? FcTrue : FcFalse;
    FcPatternGetBool(pattern, object, 0, &value);
    return value != FcFalse;
}

// The load flags Xft would use for the match: its hinting, hint style, autohinter and
// embedded-bitmap choices.
FT_Int32 loadFlagsOf(FcPattern* match, bool antialias) {
    FT_Int32 flags = FT_LOAD_DEFAULT;
    int style = FC_HINT_FULL;
    FcPatternGetInteger(match, FC_HINT_STYLE, 0, &style);
    if (!flag(match, FC_HINTING, true) || style == FC_HINT_NONE) {
        flags |= FT_LOAD_NO_HINTING;
    } else if (style == FC_HINT_SLIGHT) {
        flags |= FT_LOAD_TARGET_LIGHT;
    } else if (!antialias) {
        // Reached for medium and full hinting only; with antialiasing those styles keep FreeType's
        // normal target.
        flags |= FT_LOAD_TARGET_MONO;
    }
    if (flag(match, FC_AUTOHINT, false)) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (antialias && !flag(match, FC_EMBEDDED_BITMAP, false)) flags |= FT_LOAD_NO_BITMAP;
    return flags;
}

// The slot's bitmap is overwritten by the face's next load, so its pixels are copied out here.
Glyph copyBitmap(const FT_GlyphSlot slot) {
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    // The advance is in 64ths of a pixel, rounded to the nearest whole: 650 gives 10, 672 (10.5)
    // gives 11.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        // Rows lie pitch bytes apart, which can be more than the width because of padding; the
        // copy is packed without it.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // Monochrome rows hold eight pixels a byte, leftmost in the highest bit: x = 10 tests
            // 0x20 of row[1]. Set bits become 255, so both modes give the same coverage scale.
            const std::uint8_t value =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                    ? static_cast<std::uint8_t>((row[x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0)
                    : row[x];
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

}  // namespace

GlyphCache::GlyphCache() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not start");
    // The faces are drawn with FreeType alone, which needs no character set.
    if (desktop::faceMatchesKept()) {
        matches_.emplace("wayland-face-matches", "", desktop::FaceMatches::CharacterSets::Left);
    }
}

GlyphCache::~GlyphCache() {
    // Faces go before the library, which would otherwise free them itself and leave their pointers
    // dangling.
    closeFaces();
    FT_Done_FreeType(library_);
}

void GlyphCache::closeFaces() {
    for (auto& [key, face] : faces()) {
        if (face.face != nullptr) FT_Done_Face(face.face);
        // The null pointer tells open to load the face again, and makes a second closeFaces
        // harmless.
        face.face = nullptr;
    }
}

bool GlyphCache::open(FreeTypeFace& face) {
    if (face.face != nullptr) return true;
    if (face.file.empty() ||
        FT_New_Face(library_, face.file.c_str(), face.index, &face.face) != 0) {
        face.face = nullptr;
        return false;
    }
    // As Xft sizes it: the em is the pixel size.
    const auto em = static_cast<FT_F26Dot6>(face.pixelSize) * 64;
    // At 72 dpi a point is a pixel, so a pixelSize of 16 is passed as 1024 64ths. The size belongs
    // to the FT_Face and must be set at each opening.
    FT_Set_Char_Size(face.face, em, em, 72, 72);
    return true;
}

FreeTypeFace GlyphCache::makeFace(const FontSpec& font) {
    FreeTypeFace face;
    FcPattern* pattern = desktop::captionPattern(font);
    const auto fontconfigMatch = [](FcPattern* request) {
        // FcFontMatch expects both substitutions to have been made on the request, the
        // configuration's first.
        FcConfigSubstitute(nullptr, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result = FcResultNoMatch;
        return FcFontMatch(nullptr, request, &result);
    };
    FcPattern* match =
        matches_ ? matches_->matchFor(pattern, fontconfigMatch) : fontconfigMatch(pattern);
    FcPatternDestroy(pattern);
    // The file stays empty, so open fails for this face and its glyphs come out blank with no
    // advance.
    if (match == nullptr) return face;
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
    // The string belongs to match, so it is copied before match is destroyed.
    if (file != nullptr) face.file = reinterpret_cast<const char*>(file);
    face.pixelSize = font.pixelSize;
    if (open(face)) {
        const bool antialias = flag(match, FC_ANTIALIAS, true);
        face.loadFlags = loadFlagsOf(match, antialias);
        face.monochrome = !antialias;
        face.embolden = flag(match, FC_EMBOLDEN, false);
        // As Xft gives a font's line: the size's ascender and descender in whole pixels.
        const FT_Size_Metrics& metrics = face.face->size->metrics;
        // FreeType's descender is negative below the baseline, hence the sign change: -250 64ths
        // gives 282 >> 6 = 4 pixels.
        face.emAscent = desktop::emAscentOf(face.face, font.pixelSize, (metrics.ascender + 32) >> 6,
                                            (-metrics.descender + 32) >> 6);
    } else {
        // Without a file name, open gives up at once instead of trying the unusable file for each
        // glyph.
        face.file.clear();
    }
    FcPatternDestroy(match);
    return face;
}

Glyph GlyphCache::makeGlyph(FreeTypeFace& face, char32_t character) {
    Glyph glyph;
    if (open(face) && FT_Load_Char(face.face, character, face.loadFlags) == 0) {
        const FT_GlyphSlot slot = face.face->glyph;
        // Emboldening has to fall between loading and rendering, as it changes the outline that is
        // then drawn.
        if (face.embolden) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, face.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) ==
            0) {
            glyph = copyBitmap(slot);
        }
    }
    return glyph;
}

int GlyphCache::emAscent(const FontSpec& font) { return faceFor(font).emAscent; }

std::vector<GlyphCache::Placed> GlyphCache::layout(std::string_view text, const FontSpec& font,
                                                   Point origin) {
    std::vector<Placed> placed;
    Point pen = origin;
    // Each glyph is placed before the pen moves: from x = 5, advances of 7 and 6 put the glyphs at
    // 5 and 12. The pointers refer to glyphs the cache keeps, so the result must not outlive it.
    for (const Glyph* glyph : glyphsOf(faceFor(font), text)) {
        placed.push_back({glyph, pen});
        pen.x += glyph->advance;
    }
    return placed;
}

}  // namespace tovik::wayland
