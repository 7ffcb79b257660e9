// Reading screenshots back: the keypad's own PNG writer's output, and small images written by
// hand with each row filter, each pixel known.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "icon/keypad_icon.hpp"
#include "icon/png_file.hpp"
#include "png_read.hpp"

namespace tovik::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t v) {
    for (const int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk; the reader does not check CRCs, so they are left zero.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, 0);
}

// An 8-bit RGB PNG of the filtered rows, in one zlib stream of one block of the given type.
Bytes png(int width, int height, const Bytes& rows, int blockType = 0) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", header);
    const auto n = static_cast<std::uint16_t>(rows.size());
    Bytes z{0x78,
            0x01,
            static_cast<std::uint8_t>(1 | blockType << 1),
            static_cast<std::uint8_t>(n & 0xFF),
            static_cast<std::uint8_t>(n >> 8),
            static_cast<std::uint8_t>(~n & 0xFF),
            static_cast<std::uint8_t>((~n >> 8) & 0xFF)};
    z.insert(z.end(), rows.begin(), rows.end());
    put32(z, 0);  // Adler-32, not checked either
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

const std::vector<Rgb> kPixels{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};

// An image of kPixels: name says the filters of its two rows; each row is its filter byte, then
// the filtered bytes. cppcheck does not follow the members through GetParam().
struct FilterCase {
    const char* name;  // cppcheck-suppress unusedStructMember
    Bytes rows;        // cppcheck-suppress unusedStructMember
};

class RowFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(RowFilters, GiveBackEveryPixel) {
    const ScreenImage image = decodePng(png(2, 2, GetParam().rows));
    ASSERT_EQ(image.width(), 2);
    ASSERT_EQ(image.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const Rgb want =
                kPixels[(static_cast<std::size_t>(y) * 2) + static_cast<std::size_t>(x)];
            EXPECT_EQ(image.at({x, y}), want) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    HandWritten, RowFilters,
    ::testing::Values(
        FilterCase{"NoneNone", {0, 10, 20, 30, 40, 50, 60, 0, 70, 80, 90, 100, 110, 120}},
        FilterCase{"SubUp", {1, 10, 20, 30, 30, 30, 30, 2, 60, 60, 60, 60, 60, 60}},
        FilterCase{"AveragePaeth", {3, 10, 20, 30, 35, 40, 45, 4, 60, 60, 60, 30, 30, 30}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(PngRead, ReadsTheKeypadsOwnPngWriter) {
    constexpr int kSize = 16;
    const std::vector<Argb> icon = renderKeypadIcon(kSize);
    const std::vector<std::uint8_t> bytes = x11::encodePng(kSize, icon);
    const ScreenImage image = decodePng(bytes);
    ASSERT_EQ(image.width(), kSize);
    ASSERT_EQ(image.height(), kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Argb p =
                icon[(static_cast<std::size_t>(y) * kSize) + static_cast<std::size_t>(x)];
            const Rgb want{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                           static_cast<int>(p & 0xFF)};
            ASSERT_EQ(image.at({x, y}), want) << "at " << x << "," << y;
        }
    }
}

TEST(PngRead, RefusesWhatItCannotRead) {
    const Bytes rows{0, 10, 20, 30, 40, 50, 60, 0, 70, 80, 90, 100, 110, 120};
    EXPECT_THROW(decodePng(png(2, 2, rows, 1)), std::runtime_error);  // a compressed block
    EXPECT_THROW(decodePng(png(3, 2, rows)), std::runtime_error);     // too little data
    Bytes unknownFilter = rows;
    unknownFilter[0] = 5;
    EXPECT_THROW(decodePng(png(2, 2, unknownFilter)), std::runtime_error);
    Bytes notPng = png(2, 2, rows);
    notPng[1] = 'J';
    EXPECT_THROW(decodePng(notPng), std::runtime_error);
}

}  // namespace
}  // namespace tovik::testing
