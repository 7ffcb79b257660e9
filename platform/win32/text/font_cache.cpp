#include "platform/win32/text/font_cache.hpp"

#include "platform/win32/text/wide_text.hpp"

namespace tovik::win32 {

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

HFONT FontCache::get(const FontSpec& wanted) {
    const Key key{std::string(wanted.face), wanted.pixelSize, wanted.bold, wanted.charset};
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    // The face by its wide-character name: a narrow GBK name is read right only on a Chinese
    // code page. A negative height asks for the em height, not the cell height.
    const HFONT font =
        CreateFontW(-wanted.pixelSize, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                    FALSE, wanted.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH, widen(wanted.face).c_str());
    fonts_.emplace(key, font);
    return font;
}

}  // namespace tovik::win32
