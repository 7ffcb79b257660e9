#include "platform/linux/face_metrics.hpp"

#include FT_TRUETYPE_TABLES_H

#include <cmath>

namespace tovik::desktop {

// The OS/2 typo ascender and descender span the em box of most outline faces, CJK ones exactly
// one em; a face without them (or with a broken pair) has its line's own proportions instead.
int emAscentOf(FT_Face face, double pixelSize, long lineAscent, long lineDescent) {
    double share = lineAscent + lineDescent > 0 ? static_cast<double>(lineAscent) /
                                                      static_cast<double>(lineAscent + lineDescent)
                                                : 1.0;
    const auto* os2 = face != nullptr
                          ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))
                          : nullptr;
    if (os2 != nullptr && os2->version != 0xFFFF && os2->sTypoAscender > 0 &&
        os2->sTypoDescender <= 0) {
        share =
            static_cast<double>(os2->sTypoAscender) / (os2->sTypoAscender - os2->sTypoDescender);
    }
    return static_cast<int>(std::lround(pixelSize * share));
}

}  // namespace tovik::desktop
