// The screen's DPI: the desktop's Xft.dpi setting first, then the screen's size, within a range
// in which the window can be made.
// GoogleTest before Xlib, whose macros (None among them) would clash with its names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/x11/window/screen_dpi.hpp"

namespace tovik::x11 {
namespace {

TEST(ScreenDpi, XftSettingFirstThenTheScreensSizeWithinASaneRange) {
    struct Case {
        std::optional<std::string> xftDpi;
        int widthPixels = 0, widthMillimetres = 0, dpi = 0;
        bool refused = false;  // a line on stderr says what was passed over
    };
    const Case cases[] = {
        {"144", 1024, 271, 144},    // the desktop's scaling wins
        {"120.4", 1024, 271, 120},  // rounded
        {"48", 1024, 271, 48},      // the range's ends are in it
        {"480", 1024, 271, 480},
        {std::nullopt, 1024, 271, 96},  // Xvfb -dpi 96 on 1024 pixels
        {std::nullopt, 3840, 344, 284},
        {std::nullopt, 1024, 0, kFallbackDpi},  // a screen that does not know its size
        {"auto", 1024, 271, 96, true},          // not a number: the screen's size
        {"20000", 1024, 271, 96, true},         // the server would refuse its pixmaps
        {"1e9", 1024, 271, 96, true},
        {"1", 1024, 271, 96, true},  // a window of a few pixels
        {"47.4", 1024, 271, 96, true},
        {"nan", 1024, 271, 96, true},
        {"20000", 1024, 0, kFallbackDpi, true},       // and no size of the screen to fall back on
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
