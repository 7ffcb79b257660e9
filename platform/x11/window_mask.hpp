// Which pixels of the window are its own and which show and pass on what lies below: the
// window shape of a colour-keyed background, built from the design's geometry.
#pragma once

#include <vector>

#include "platform/toolkit.hpp"

namespace tovik::x11 {

// The pixels paintForm paints with something other than the window's background (panels,
// labels, shapes inside their rounded outline), as rectangles sorted top to bottom and left to
// right, rows with the same runs merged into one band.
std::vector<PixelRect> opaqueBands(const Form& form);

}  // namespace tovik::x11
