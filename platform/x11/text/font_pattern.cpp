#include "platform/x11/text/font_pattern.hpp"

#include <freetype/tttables.h>

#include <cmath>
#include <string>

#include "platform/x11/text/font_families.hpp"
#include "toolkit/form.hpp"

namespace tovik::x11 {
namespace {

void addFamily(FcPattern* pattern, std::string_view family) {
    const std::string name(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
}

}  // namespace

FcPattern* captionPattern(const FontSpec& font) {
    FcPattern* pattern = FcPatternCreate();
    addFamily(pattern, font.face);
    for (const std::string_view family : familiesFor(font.face)) addFamily(pattern, family);
    if (font.charset == kGb2312Charset) {
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    }
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, font.pixelSize);
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    return pattern;
}

// The OS/2 typo ascender and descender span the em box of most outline faces, CJK ones exactly
// one em; a face without them (or with a broken pair) has its line's own proportions instead.
int emAscentOf(XftFont* font) {
    double pixelSize = 0;
    FcPatternGetDouble(font->pattern, FC_PIXEL_SIZE, 0, &pixelSize);
    double share = font->ascent + font->descent > 0
                       ? static_cast<double>(font->ascent) / (font->ascent + font->descent)
                       : 1.0;
    if (FT_Face face = XftLockFace(font); face != nullptr) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 != nullptr && os2->version != 0xFFFF && os2->sTypoAscender > 0 &&
            os2->sTypoDescender <= 0) {
            share = static_cast<double>(os2->sTypoAscender) /
                    (os2->sTypoAscender - os2->sTypoDescender);
        }
        XftUnlockFace(font);
    }
    return static_cast<int>(std::lround(pixelSize * share));
}

}  // namespace tovik::x11
