/*
 * Fills a fontconfig pattern from the font's description, one property at a time. Family names are
 * appended, and fontconfig prefers the earlier ones, so the order of the calls is the order of
 * choice.
 */
#include "platform/linux/font_pattern.hpp"

#include <string>

#include "platform/linux/font_families.hpp"
#include "toolkit/form.hpp"

namespace tovik::desktop {
namespace {

void addFamily(FcPattern* pattern, std::string_view family) {
    // A string_view need not end in a null, which fontconfig's C string must. The pattern takes
    // its own copy, so this one may go when the function returns.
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

}  // namespace tovik::desktop
