// The program's icon: a small keypad drawn in code, so every size is sharp and nothing is
// borrowed. Free of any window-system header: the Windows resource and the X11 icons both
// come from here.
#pragma once

#include <cstdint>
#include <vector>

namespace tovik {

// One pixel as 0xAARRGGBB, straight (not premultiplied) alpha.
using Argb = std::uint32_t;

// The picture at size x size pixels, rows top to bottom.
std::vector<Argb> renderKeypadIcon(int size);

}  // namespace tovik
