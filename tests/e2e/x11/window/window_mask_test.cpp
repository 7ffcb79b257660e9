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

TEST(ScreenDpi, XftSettingFirstThenTheScreensSize) {
    struct Case {
        std::optional<std::string> xftDpi;
        int widthPixels = 0, widthMillimetres = 0, dpi = 0;
    };
    const Case cases[] = {
        {"144", 1024, 271, 144},        // the desktop's scaling wins
        {"120.4", 1024, 271, 120},      // rounded
        {"auto", 1024, 271, 96},        // not a number: the screen's size
        {std::nullopt, 1024, 271, 96},  // Xvfb -dpi 96 on 1024 pixels
        {std::nullopt, 3840, 344, 284},
        {std::nullopt, 1024, 0, kFallbackDpi},  // a screen that does not know its size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseDpi(c.xftDpi, c.widthPixels, c.widthMillimetres), c.dpi)
            << c.xftDpi.value_or("unset") << " " << c.widthPixels << " px " << c.widthMillimetres
            << " mm";
    }
}

}  // namespace
}  // namespace tovik::x11
