// The window's icon as _NET_WM_ICON wants it: for each size, width, height, then the pixels as
// 0xAARRGGBB, rows top to bottom. Drawn at build time (make_window_icon).
#pragma once

#include <cstdint>
#include <span>

namespace tovik::x11 {

std::span<const std::uint32_t> windowIconData();

}  // namespace tovik::x11
