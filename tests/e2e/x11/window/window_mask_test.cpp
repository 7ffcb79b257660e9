// The window's shape, cut from the design's geometry: exactly the pixels that are not the
// bare background, at every DPI, as rectangles XShape accepts in YX-banded order.
#include "platform/x11/window_mask.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/x11/screen_dpi.hpp"
#include "window/design.hpp"

namespace tovik::x11 {
namespace {

class WindowMask : public ::testing::TestWithParam<int> {};

TEST_P(WindowMask, CoversExactlyWhatIsNotBackground) {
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
TEST_P(WindowMask, IsYxBanded) {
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

INSTANTIATE_TEST_SUITE_P(Dpi, WindowMask, ::testing::Values(96, 120, 144, 192));

TEST(ScreenDpi, XftSettingFirstThenTheScreensSizeWithinASaneRange) {
    struct Case {
        std::optional<std::string> xftDpi;
        int widthPixels = 0, widthMillimetres = 0, dpi = 0;
        bool refused = false;  // a line on stderr says what was passed over
    };
    const Case cases[] = {
        {"144", 1024, 271, 144},        // the desktop's scaling wins
        {"120.4", 1024, 271, 120},      // rounded
        {"48", 1024, 271, 48},          // the range's ends are in it
        {"480", 1024, 271, 480},
        {std::nullopt, 1024, 271, 96},  // Xvfb -dpi 96 on 1024 pixels
        {std::nullopt, 3840, 344, 284},
        {std::nullopt, 1024, 0, kFallbackDpi},  // a screen that does not know its size
        {"auto", 1024, 271, 96, true},          // not a number: the screen's size
        {"20000", 1024, 271, 96, true},         // the server would refuse its pixmaps
        {"1e9", 1024, 271, 96, true},
        {"1", 1024, 271, 96, true},             // a window of a few pixels
        {"47.4", 1024, 271, 96, true},
        {"nan", 1024, 271, 96, true},
        {"20000", 1024, 0, kFallbackDpi, true},   // and no size of the screen to fall back on
        {std::nullopt, 1024, 2, kFallbackDpi, true},  // a screen that claims 13005 dpi
        {"0", 1024, 2, kFallbackDpi, true},
    };
    for (const Case& c : cases) {
        const DpiChoice choice = chooseDpi(c.xftDpi, c.widthPixels, c.widthMillimetres);
        const std::string what = c.xftDpi.value_or("unset") + " " + std::to_string(c.widthPixels) +
                                 " px " + std::to_string(c.widthMillimetres) + " mm";
        EXPECT_EQ(choice.dpi, c.dpi) << what;
        EXPECT_EQ(!choice.refused.empty(), c.refused) << what << ": " << choice.refused;
    }
}

TEST(ScreenDpi, TheLineSaysWhatWasPassedOverAndWhatIsUsed) {
    EXPECT_EQ(chooseDpi("20000", 1024, 271).refused,
              "the Xft.dpi setting \"20000\" is not a number between 48 and 480; using the "
              "screen's 96 dpi");
    EXPECT_EQ(chooseDpi(std::nullopt, 1024, 2).refused,
              "the screen's size gives 13005 dpi, not between 48 and 480; using 96 dpi");
}

}  // namespace
}  // namespace tovik::x11
