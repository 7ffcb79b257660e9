// The Wayland painter's pixels: rectangles, the see-through colour, and FreeType text against
// the ink it reports.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/wayland/text/native_painter.hpp"

namespace tovik::wayland {
namespace {

constexpr Colour kRed = 0x0000FF, kBlue = 0xFF0000, kKey = 0x00FF00;
constexpr std::uint32_t kRedPixel = 0xFFFF0000, kBluePixel = 0xFF0000FF;

struct PixelPainterTest : ::testing::Test {
    // Fontconfig's tables go at the end, as the program gives them back: a leak check then sees
    // only what the painter and its cache keep.
    static void TearDownTestSuite() { FcFini(); }

    // Which pixels of the canvas differ from value, as the rectangle that holds them all.
    PixelRect differing(std::uint32_t value) const {
        PixelRect box{canvas_.width, canvas_.height, 0, 0};
        for (int y = 0; y < canvas_.height; ++y) {
            for (int x = 0; x < canvas_.width; ++x) {
                if (canvas_.at(x, y) == value) continue;
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
        return box.left < box.right ? box : PixelRect{};
    }

    Canvas canvas_{60, 40};
    GlyphCache glyphs_;
    PixelPainter painter_{canvas_, glyphs_};
    const FontSpec font_{"DejaVu Sans", 24, false, 0};
};

TEST_F(PixelPainterTest, RectanglesFillWhatTheyCoverInsideTheClip) {
    struct Case {
        const char* what = "";
        PixelRect clip, area;
        bool frame = false;
        PixelRect painted;   // the rectangle holding every painted pixel
        Point inside{0, 0};  // a pixel painted
        Point hollow{0, 0};  // a pixel inside the area left alone (frames), else one outside
    };
    const Case cases[] = {
        {"fill", {0, 0, 60, 40}, {5, 6, 15, 16}, false, {5, 6, 15, 16}, {14, 15}, {15, 16}},
        {"fill cut by the clip",
         {10, 10, 60, 40},
         {5, 6, 15, 16},
         false,
         {10, 10, 15, 16},
         {10, 10},
         {9, 12}},
        {"fill past the canvas",
         {0, 0, 60, 40},
         {50, 30, 90, 90},
         false,
         {50, 30, 60, 40},
         {59, 39},
         {49, 30}},
        {"frame", {0, 0, 60, 40}, {5, 6, 15, 16}, true, {5, 6, 15, 16}, {14, 6}, {6, 7}},
    };
    for (const Case& c : cases) {
        std::ranges::fill(canvas_.pixels, 0);
        painter_.clipTo(c.clip);
        if (c.frame) {
            painter_.frameRect(c.area, kRed);
        } else {
            painter_.fillRect(c.area, kRed);
        }
        EXPECT_EQ(differing(0), c.painted) << c.what;
        EXPECT_EQ(canvas_.at(c.inside.x, c.inside.y), kRedPixel) << c.what;
        EXPECT_EQ(canvas_.at(c.hollow.x, c.hollow.y), 0U) << c.what;
    }
}

TEST_F(PixelPainterTest, TheSeeThroughColourIsFullyTransparentAndOthersOpaque) {
    painter_.seeThrough(kKey);
    painter_.fillRect(canvas_.bounds(), kBlue);
    EXPECT_EQ(canvas_.at(0, 0), kBluePixel) << "0x00BBGGRR as ARGB";
    const PixelRect rows[] = {{0, 0, 60, 2}, {0, 38, 60, 40}};
    painter_.fillRects(rows, kKey);
    EXPECT_EQ(canvas_.at(30, 1), 0U);
    EXPECT_EQ(canvas_.at(30, 39), 0U);
    EXPECT_EQ(differing(kBluePixel), (PixelRect{0, 0, 60, 40}));
    EXPECT_EQ(canvas_.at(30, 20), kBluePixel);
}

TEST_F(PixelPainterTest, TextInksWhereItsInkSaysInTheTextColour) {
    const Point origin{10, 30};
    const TextInk ink = painter_.ink("8x", font_);
    ASSERT_GT(ink.right, ink.left);
    painter_.drawText(canvas_.bounds(), origin, "8x", font_, kRed);
    EXPECT_EQ(differing(0), (PixelRect{origin.x + ink.left, origin.y - ink.above,
                                       origin.x + ink.right, origin.y + ink.below}));
    // The strokes' inside is covered wholly: the text colour itself.
    EXPECT_NE(std::ranges::find(canvas_.pixels, kRedPixel), canvas_.pixels.end());
    EXPECT_GE(painter_.textWidth("8x", font_), ink.right - ink.left - 2);
    EXPECT_GT(painter_.emAscent(font_), font_.pixelSize / 2);
    EXPECT_LT(painter_.emAscent(font_), font_.pixelSize);
}

TEST_F(PixelPainterTest, TextStaysInsideBothClips) {
    painter_.clipTo({0, 0, 60, 25});
    painter_.drawText({14, 0, 60, 40}, {10, 30}, "88", font_, kRed);
    const PixelRect painted = differing(0);
    EXPECT_GE(painted.left, 14);
    EXPECT_LE(painted.bottom, 25);
    EXPECT_GT(painted.width(), 0);
}

TEST_F(PixelPainterTest, ACaptionDrawnAgainIsTheSamePixels) {
    painter_.fillRect(canvas_.bounds(), kBlue);
    painter_.drawText(canvas_.bounds(), {4, 30}, "12:59", font_, kRed);
    const auto first = canvas_.pixels;
    painter_.fillRect(canvas_.bounds(), kBlue);
    painter_.drawText(canvas_.bounds(), {4, 30}, "12:59", font_, kRed);
    EXPECT_EQ(canvas_.pixels, first);
    // Blended over the background, not written over it.
    EXPECT_NE(std::ranges::count_if(
                  first, [](std::uint32_t p) { return p != kBluePixel && p != kRedPixel; }),
              0);
}

}  // namespace
}  // namespace tovik::wayland
