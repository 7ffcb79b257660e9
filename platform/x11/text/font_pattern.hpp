// What the X11 painter asks fontconfig for, and the one metric of a face the captions' layout
// needs of it.
#pragma once

#include <X11/Xft/Xft.h>

#include "toolkit/painter.hpp"

namespace tovik::x11 {

// The design's face, then the families that stand in for it, best first; for the Chinese
// character set also the script, so that a face covering it is chosen when none of those is
// installed: Xft falls back per font, not per glyph. The caller owns the pattern.
FcPattern* captionPattern(const FontSpec& font);

// The baseline below the top of an open font's em box, in pixels (see Painter::emAscent).
int emAscentOf(XftFont* font);

}  // namespace tovik::x11
