// The window's styles and placement: the intents, in order, and where the window goes.
#include <gtest/gtest.h>

#include "support/keypad_harness.hpp"
#include "window/load_step.hpp"

namespace tovik {
namespace {

struct LoadFixture : ::testing::Test, testing::KeypadHarness {};

TEST_F(LoadFixture, LoadStepAsksForItsStylesInOrderAndPlacesTheWindow) {
    window.load();
    const std::vector<std::string> expected{"seeThrough 0xFF0000", "stayOnTop", "neverActivate"};
    EXPECT_EQ(host.intents, expected);
    EXPECT_EQ(form.backColour(), 0xFF0000U);
    // Right edge on the screen's right edge; top 2000 twips down (133 px at 96 dpi).
    ASSERT_FALSE(formWindow.moves.empty());
    EXPECT_EQ(formWindow.moves.back(), (Point{1024 - 423, 133}));
}

TEST_F(LoadFixture, PlacementFollowsTheScreenWidth) {
    services.primary = {0, 0, 1920, 1080};
    window.load();
    EXPECT_EQ(formWindow.moves.back(), (Point{1920 - 423, 133}));
}

TEST(LoadStep, RightEdgeMeetsTheScreenEdgeAtEveryDpi) {
    for (const int dpi : {96, 120, 144, 192}) {
        for (const int screenWidth : {1024, 1366, 1920, 2880}) {
            testing::KeypadHarness keypad(dpi);
            keypad.services.primary = {0, 0, screenWidth, 768};
            keypad.window.load();
            ASSERT_FALSE(keypad.formWindow.moves.empty());
            EXPECT_EQ(keypad.formWindow.moves.back().x + keypad.form.clientPixels().width(),
                      screenWidth)
                << dpi << " dpi, screen " << screenWidth;
        }
    }
}

// A window created at the start place is already where the load step puts it, at every DPI,
// also after the form was laid out again for its monitor: the load step moves it nowhere else.
TEST(LoadStep, StartPlaceIsWhereTheLoadStepPutsTheWindow) {
    for (const int dpi : {96, 120, 144, 192}) {
        for (const int screenWidth : {1024, 1366, 2880}) {
            for (const bool relaidOut : {false, true}) {
                testing::KeypadHarness keypad(relaidOut ? 96 : dpi);
                keypad.form.setDpi(dpi);
                keypad.services.primary = {0, 0, screenWidth, 768};
                const Point start = startPlace(keypad.form, keypad.services);
                keypad.form.windowMoved(start);  // created there
                keypad.window.load();
                ASSERT_FALSE(keypad.formWindow.moves.empty());
                for (const Point& move : keypad.formWindow.moves) {
                    EXPECT_EQ(move, start) << dpi << " dpi, screen " << screenWidth;
                }
                EXPECT_EQ(start.x + keypad.form.clientPixels().width(), screenWidth);
                EXPECT_EQ(start.y, (2000 * dpi + 720) / 1440);
            }
        }
    }
}

TEST_F(LoadFixture, TheWindowsOwnSurfaceRenewsTopmostButPanelsAndKeysDoNot) {
    window.load();
    host.intents.clear();
    router.pointerMoved({30, 30});   // a key
    router.pointerMoved({53, 30});   // a panel's background
    router.pointerMoved({300, 20});  // Label5
    EXPECT_TRUE(host.intents.empty());
    router.pointerMoved({281, 30});  // Shape2's rim
    router.pointerMoved({400, 9});   // Shape1's rim
    EXPECT_EQ(host.intents, (std::vector<std::string>(2, "stayOnTop")));
}

}  // namespace
}  // namespace tovik
