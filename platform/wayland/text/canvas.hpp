// The window's pixels as the program paints them: premultiplied ARGB, 32 bits a pixel, rows top
// to bottom, as wl_shm's ARGB8888 buffers take them.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/geometry.hpp"

namespace tovik::wayland {

struct Canvas {
    Canvas(int width, int height)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, 0) {}

    [[nodiscard]] PixelRect bounds() const { return {0, 0, width, height}; }
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }

    int width, height;
    std::vector<std::uint32_t> pixels;
};

}  // namespace tovik::wayland
