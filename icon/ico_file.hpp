// The Windows .ico container: images of several sizes and colour depths in one file. Depths
// of 4 and 8 bits are palettised with a transparency (AND) mask; 32 bits keep their alpha.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "icon/keypad_icon.hpp"

namespace tovik {

struct IconFormat {
    int size;          // pixels square
    int bitsPerPixel;  // 4, 8 or 32
};

// What the program file and its window carry.
inline constexpr std::array<IconFormat, 13> kProgramIconFormats{{
    {16, 4},
    {24, 4},
    {32, 4},
    {48, 4},
    {16, 8},
    {24, 8},
    {32, 8},
    {48, 8},
    {16, 32},
    {24, 32},
    {32, 32},
    {48, 32},
    {128, 32},
}};

struct IconImage {
    IconFormat format;
    std::vector<Argb> pixels;  // size x size, rows top to bottom
};

// The palette a depth of 4 or 8 bits is drawn with, as 0x00RRGGBB.
std::span<const std::uint32_t> iconPalette(int bitsPerPixel);

std::vector<std::uint8_t> encodeIco(std::span<const IconImage> images);

}  // namespace tovik
