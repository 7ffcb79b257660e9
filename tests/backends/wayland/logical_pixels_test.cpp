// The form's pixels against the compositor's logical ones: what the input region, the margins
// and the surface size are given in, and an output's size as the form sees it.
#include <gtest/gtest.h>

#include "platform/wayland/globals.hpp"
#include "platform/wayland/window/logical_pixels.hpp"

namespace tovik::wayland {
namespace {

// Left and top round down, right and bottom round up. At scale 2, {3, 5, 9, 11} is 1.5, 2.5, 4.5,
// 5.5 in logical pixels and becomes {1, 2, 5, 6}. At scale 3, a left edge of -4 is -1.33 and
// becomes -2; cutting off the fraction would give -1 and lose a pixel.
TEST(LogicalPixelsTest, AnAreaTakesEveryLogicalPixelItTouches) {
    struct Case {
        PixelRect area;
        int scale = 1;
        PixelRect logical;
    };
    const Case cases[] = {
        {{3, 4, 10, 12}, 1, {3, 4, 10, 12}}, {{4, 6, 10, 12}, 2, {2, 3, 5, 6}},
        {{3, 5, 9, 11}, 2, {1, 2, 5, 6}},     // half pixels at every edge
        {{-4, -1, 2, 2}, 3, {-2, -1, 1, 1}},  // left of and above the origin, as margins go
        {{0, 0, 1, 1}, 2, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const PixelRect logical = logicalCover(c.area, c.scale);
        EXPECT_EQ(logical, c.logical) << c.area.left << "," << c.area.top << " at " << c.scale;
        // Scaled up again, the result may be larger than the area but must contain it all.
        const PixelRect back{logical.left * c.scale, logical.top * c.scale, logical.right * c.scale,
                             logical.bottom * c.scale};
        EXPECT_TRUE(back.covers(c.area)) << "the logical area loses part of it";
    }
}

TEST(LogicalPixelsTest, ASizeRoundsUpAndAPlaceDown) {
    EXPECT_EQ(logicalCeil(423, 1), 423);
    EXPECT_EQ(logicalCeil(845, 2), 423) << "the buffer gets a transparent column";
    EXPECT_EQ(logicalCeil(846, 2), 423);
    EXPECT_EQ(logicalFloor(267, 2), 133);
    // Integer division would give 0 here; rounding down has to go away from zero for negative
    // places.
    EXPECT_EQ(logicalFloor(-1, 2), -1);
    EXPECT_EQ(logicalFloor(-2, 2), -1);
    EXPECT_EQ(logicalFloor(-3, 2), -2);
}

TEST(LogicalPixelsTest, AnOutputIsItsLogicalPlaceAndSizeTimesItsScaleTurnedAsItIsShown) {
    struct Case {
        int width = 0, height = 0, scale = 1;
        std::int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;
        PixelRect pixels;
        int x = 0, y = 0;  // logical place in the layout
    };
    // The size is divided by the scale, rounded down and multiplied again: 1366 / 3 gives 455, so
    // 1365 pixels. Quarter turns swap width and height, half turns don't. The place is multiplied
    // too: x -1280 and y 100 at scale 2 start at -2560 and 200, and adding 2560 by 1600 ends at 0
    // and 1800.
    const Case cases[] = {
        {1920, 1080, 1, WL_OUTPUT_TRANSFORM_NORMAL, {0, 0, 1920, 1080}},
        {1920, 1080, 1, WL_OUTPUT_TRANSFORM_90, {0, 0, 1080, 1920}},
        {1920, 1080, 1, WL_OUTPUT_TRANSFORM_FLIPPED_270, {0, 0, 1080, 1920}},
        {1920, 1080, 1, WL_OUTPUT_TRANSFORM_180, {0, 0, 1920, 1080}},
        {2560, 1600, 2, WL_OUTPUT_TRANSFORM_NORMAL, {0, 0, 2560, 1600}},
        {1366, 768, 3, WL_OUTPUT_TRANSFORM_NORMAL, {0, 0, 1365, 768}},  // 455 logical pixels
        {1280, 1024, 1, WL_OUTPUT_TRANSFORM_NORMAL, {1280, 0, 2560, 1024}, 1280, 0},
        {2560, 1600, 2, WL_OUTPUT_TRANSFORM_NORMAL, {-2560, 200, 0, 1800}, -1280, 100},
        {1080, 1920, 1, WL_OUTPUT_TRANSFORM_90, {0, -1080, 1920, 0}, 0, -1080},
    };
    for (const Case& c : cases) {
        Output output;
        output.width = c.width;
        output.height = c.height;
        output.scale = c.scale;
        output.transform = c.transform;
        output.x = c.x;
        output.y = c.y;
        EXPECT_EQ(output.pixels(), c.pixels)
            << c.width << "x" << c.height << " scale " << c.scale << " transform " << c.transform;
    }
}

}  // namespace
}  // namespace tovik::wayland
