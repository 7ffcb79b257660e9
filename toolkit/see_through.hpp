// Which pixels of the window are its own and which show and pass on what lies below, once its
// background is see-through: the X11 window shape and the Wayland input region alike.
#pragma once

#include <vector>

#include "toolkit/form.hpp"

namespace tovik {

// The pixels paintForm paints with something other than the window's background (panels,
// labels, shapes inside their rounded outline), as rectangles sorted top to bottom and left to
// right, rows with the same runs merged into one band.
std::vector<PixelRect> opaqueBands(const Form& form);

}  // namespace tovik
