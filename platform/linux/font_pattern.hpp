// What both Linux painters ask fontconfig for: the captions' pattern.
#pragma once

#include <fontconfig/fontconfig.h>

#include "toolkit/painter.hpp"

namespace tovik::desktop {

// The design's face, then the families that stand in for it, best first; for the Chinese
// character set also the script, so that a face covering it is chosen when none of those is
// installed: Xft falls back per font, not per glyph. The caller owns the pattern.
FcPattern* captionPattern(const FontSpec& font);

}  // namespace tovik::desktop
