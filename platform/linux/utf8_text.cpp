/*
 * Turns UTF-8 into one 32-bit value per character by stepping fontconfig's decoder along the
 * bytes.
 */
#include "platform/linux/utf8_text.hpp"

#include <fontconfig/fontconfig.h>

namespace tovik::desktop {

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character = 0;
        const int used = FcUtf8ToUcs4(bytes, &character, left);
        // A broken or cut-off sequence yields no positive length; stopping keeps the characters
        // before it.
        if (used <= 0) break;
        characters.push_back(character);
        bytes += used;
        left -= used;
    }
    return characters;
}

}  // namespace tovik::desktop
