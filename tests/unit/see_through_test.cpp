// What of the window stays its own when its background is see-through, cut from the design's
// geometry: exactly the pixels that are not the bare background, at every DPI, as rectangles
// in the YX-banded order XShape accepts (a Wayland input region takes any order).
#include <gtest/gtest.h>

#include "toolkit/events.hpp"
#include "toolkit/see_through.hpp"
#include "window/design.hpp"

namespace tovik {
namespace {

class SeeThrough : public ::testing::TestWithParam<int> {};

TEST_P(SeeThrough, CoversExactlyWhatIsNotBackground) {
    const Form form(keypadDesign(), GetParam());
    const auto bands = opaqueBands(form);
    const PixelRect client = form.clientPixels();
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            int covering = 0;
            for (const PixelRect& r : bands) covering += r.contains({x, y}) ? 1 : 0;
            const bool opaque = hitTest(form, {x, y}).kind != HitKind::Background;
            ASSERT_EQ(covering, opaque ? 1 : 0) << "at " << x << "," << y;
        }
    }
}

// YX-banded: rows of equal height sorted top to bottom, each row's rectangles left to right
// and apart; XShape rejects anything else.
TEST_P(SeeThrough, IsYxBanded) {
    const auto bands = opaqueBands(Form(keypadDesign(), GetParam()));
    ASSERT_FALSE(bands.empty());
    for (std::size_t i = 1; i < bands.size(); ++i) {
        const PixelRect& a = bands[i - 1];
        const PixelRect& b = bands[i];
        if (a.top == b.top) {
            EXPECT_EQ(a.bottom, b.bottom) << "band " << i;
            EXPECT_LT(a.right, b.left) << "band " << i;
        } else {
            EXPECT_LE(a.bottom, b.top) << "band " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, SeeThrough, ::testing::Values(96, 120, 144, 192));

}  // namespace
}  // namespace tovik
