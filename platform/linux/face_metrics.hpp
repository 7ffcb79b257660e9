// The one metric of a face the captions' layout needs of either Linux painter.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace tovik::desktop {

// The baseline below the top of the face's em box at pixelSize, in pixels (see
// Painter::emAscent), for a face whose line has lineAscent and lineDescent whole pixels. face
// may be null (a font whose face cannot be had): the line's proportions then.
int emAscentOf(FT_Face face, double pixelSize, long lineAscent, long lineDescent);

}  // namespace tovik::desktop
