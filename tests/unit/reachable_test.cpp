// Where the keypad may be: some of a panel's bare background on a monitor, so a press can
// always get hold of it again; and where it goes back to when none is.
#include <gtest/gtest.h>

#include <vector>

#include "support/keypad_harness.hpp"
#include "toolkit/own_move.hpp"
#include "window/load_step.hpp"
#include "window/reachable.hpp"

namespace tovik {
namespace {

// At 96 dpi the keypad is 423 x 225 pixels: Picture1 covers (8,8)-(177,177) and its key "7"
// (17,17)-(50,50); Picture4 (278,56)-(419,223); above it, right of x=273, lie only the rounded
// backdrops; Picture2's frame is the client area's bottom row.
struct ReachCase {
    const char* what;
    std::vector<PixelRect> monitors;
    Point windowAt;
    bool reachable;
};

const PixelRect kXga{0, 0, 1024, 768};
const PixelRect kLeft{0, 0, 1280, 1024}, kRight{1280, 0, 2560, 1024};

const std::vector<ReachCase> kReachCases{
    {"at its start place", {kXga}, {601, 133}, true},
    {"one pixel past the right edge", {kXga}, {1024, 133}, false},
    {"left of the screen but Picture4's right frame column", {kXga}, {-418, 133}, true},
    {"left of the screen by Picture4's frame too", {kXga}, {-419, 133}, false},
    {"only the backdrops above Picture4 on the screen", {kXga}, {-300, 728}, false},
    {"only Picture2's bottom frame row on the screen", {kXga}, {0, -224}, true},
    {"only the corner pixel of Picture1's frame", {{0, 0, 9, 9}}, {0, 0}, true},
    {"only the transparent margin", {{0, 0, 8, 8}}, {0, 0}, false},
    {"only inside the key \"7\"", {{20, 20, 40, 40}}, {0, 0}, false},
    {"across the seam of two monitors", {kLeft, kRight}, {1100, 133}, true},
    {"wholly on the right monitor", {kLeft, kRight}, {2137, 133}, true},
    {"beyond the right monitor", {kLeft, kRight}, {2560, 133}, false},
    {"in the corner an L of a taller and a shorter monitor leaves bare",
     {kLeft, {1280, 0, 2560, 768}},
     {1500, 800},
     false},
    {"on a monitor left of the origin", {{-1280, 0, 0, 1024}, kLeft}, {-423, 133}, true},
    {"above every monitor", {kLeft, kRight}, {600, -225}, false},
    {"no monitor at all", {}, {601, 133}, false},
};

TEST(Reachable, APanelsBareBackgroundOnAMonitor) {
    const Form form(keypadDesign(), 96);
    for (const ReachCase& c : kReachCases) {
        EXPECT_EQ(reachable(form, c.windowAt, c.monitors), c.reachable) << c.what;
    }
}

TEST(Reachable, TheBackgroundIsThePanelsWithoutTheirKeys) {
    const Form form(keypadDesign(), 96);
    const std::vector<PixelRect> background = panelBackgrounds(form);
    for (int y = 0; y < form.clientPixels().bottom; ++y) {
        for (int x = 0; x < form.clientPixels().right; ++x) {
            const Hit hit = hitTest(form, {x, y});
            const bool panel = hit.kind == HitKind::Control &&
                               form.control(hit.control).design.kind == ControlKind::Panel;
            int cells = 0;
            for (const PixelRect& r : background) cells += r.contains({x, y}) ? 1 : 0;
            ASSERT_EQ(cells, panel ? 1 : 0) << x << "," << y;
        }
    }
}

struct StartCase {
    PixelRect primary;
    Point at96;  // written by hand: right edge on the monitor's, 133 px below its top
};

TEST(StartPlace, RightEdgeOfThePrimaryMonitor2000TwipsBelowItsTop) {
    const std::vector<StartCase> cases{
        {{0, 0, 1024, 768}, {601, 133}},
        {{1280, 0, 2560, 1024}, {2137, 133}},  // right of another monitor
        {{-1920, 0, 0, 1080}, {-423, 133}},    // left of the origin
        {{0, 300, 1366, 1068}, {943, 433}},    // lower than another monitor
        {{0, -200, 1920, 880}, {1497, -67}},   // higher than another monitor
    };
    for (const StartCase& c : cases) {
        for (const int dpi : {96, 144}) {
            Form form(keypadDesign(), dpi);
            placeAtStart(form, c.primary);
            const Point at = form.positionPixels();
            const int right = at.x + form.clientPixels().width();
            EXPECT_EQ(right, c.primary.right) << dpi << " dpi";
            // 2000 twips: 133 px at 96 dpi, 200 at 144, measured as the far edge is placed.
            EXPECT_EQ(at.y, c.primary.top + (dpi == 96 ? 133 : 200)) << dpi << " dpi";
            if (dpi == 96) {
                EXPECT_EQ(at, c.at96);
            }
        }
    }
}

// Where the keypad does not fit at its start place, as much of it as fits is on the primary
// monitor, the top-left (the digits) first; some panel background always is.
struct OpeningCase {
    const char* what;
    int dpi;
    PixelRect primary;
    Point at;  // written by hand
};

const std::vector<OpeningCase> kOpeningCases{
    {"fits: the start place itself", 96, kXga, {601, 133}},
    {"a screen smaller than the keypad", 96, {0, 0, 100, 100}, {0, 0}},
    {"480 dpi on 1280x1024: the keypad is 2115x1125", 480, kLeft, {0, 0}},
    {"a screen too short for the start place", 96, {0, 0, 1366, 300}, {943, 75}},
    {"a small screen left of the origin", 96, {-100, -50, 0, 50}, {-100, -50}},
    {"a small screen at 144 dpi", 144, {0, 0, 320, 240}, {0, 0}},
    {"a screen smaller than the margin round the panels", 96, {0, 0, 5, 5}, {-4, -4}},
};

TEST(StartPlace, WhereTheKeypadDoesNotFitAsMuchAsFitsIsOnThePrimaryMonitor) {
    for (const OpeningCase& c : kOpeningCases) {
        Form form(keypadDesign(), c.dpi);
        placeAtStart(form, c.primary);
        EXPECT_EQ(form.positionPixels(), c.at) << c.what;
        const std::vector<PixelRect> monitors{c.primary};
        EXPECT_TRUE(reachable(form, form.positionPixels(), monitors)) << c.what;
        testing::FakeServices services;
        services.primary = c.primary;
        EXPECT_EQ(startPlace(form, services), c.at) << c.what;  // created there, from the start
    }
}

TEST(StartPlace, TheDigitsOnAScreenAsWideAsTheirPanel) {
    // At 480 dpi Picture1 is 845 px wide: on 1280x1024 all of it, key "7" included, is shown.
    Form form(keypadDesign(), 480);
    placeAtStart(form, kLeft);
    const Point at = form.positionPixels();
    for (const char* name : {"Picture1", "Label2"}) {
        const PixelRect& r = form.control(*form.find(name, name[0] == 'L' ? 0 : -1)).pixels;
        EXPECT_TRUE(kLeft.covers({r.left + at.x, r.top + at.y, r.right + at.x, r.bottom + at.y}))
            << name;
    }
}

TEST(KeepReachable, AMoveStopsWhereTheLastBackgroundWouldLeaveTheMonitors) {
    const Form form(keypadDesign(), 96);
    const std::vector<PixelRect> monitors{kXga};
    // Within the screen the move is made as asked.
    EXPECT_EQ(keepReachable(form, {601, 133}, {300, 400}, monitors), (Point{300, 400}));
    // Far out to the right: stopped at Picture1's last column of frame on the screen, x=1015.
    EXPECT_EQ(keepReachable(form, {601, 133}, {3000, 133}, monitors), (Point{1015, 133}));
    // Out to the right and down: it slides down along the edge as far as asked.
    EXPECT_EQ(keepReachable(form, {601, 133}, {3000, 300}, monitors), (Point{1015, 300}));
    // Out at the bottom: the top frame rows of Picture1 and Picture3 (y=8) stay on the screen;
    // out at the top, Picture2's bottom frame row.
    EXPECT_EQ(keepReachable(form, {601, 133}, {601, 5000}, monitors), (Point{601, 759}));
    EXPECT_EQ(keepReachable(form, {601, 133}, {601, -5000}, monitors), (Point{601, -224}));
    // From a place already lost nothing better is known.
    EXPECT_EQ(keepReachable(form, {5000, 133}, {6000, 133}, monitors), (Point{6000, 133}));
}

TEST(KeepReachable, AMoveToTheOtherMonitorIsMadeAcrossTheSeam) {
    const Form form(keypadDesign(), 96);
    const std::vector<PixelRect> monitors{kLeft, kRight};
    EXPECT_EQ(keepReachable(form, {857, 133}, {2000, 500}, monitors), (Point{2000, 500}));
}

struct ScreensFixture : ::testing::Test, testing::KeypadHarness {};

TEST_F(ScreensFixture, BackToTheStartPlaceOnlyWhenNoBackgroundIsLeftOnAMonitor) {
    services.primary = kLeft;
    services.screens = {kLeft, kRight};
    window.screensChanged({2137, 133});  // on the right monitor: left where it is
    EXPECT_TRUE(formWindow.moves.empty());

    services.screens = {kLeft};  // the right monitor unplugged
    window.screensChanged({2137, 133});
    ASSERT_FALSE(formWindow.moves.empty());
    EXPECT_EQ(formWindow.moves.back(), (Point{857, 133}));

    formWindow.moves.clear();
    services.primary = services.screens[0] = {0, 0, 800, 600};  // a lower resolution
    window.screensChanged({857, 133});
    ASSERT_FALSE(formWindow.moves.empty());
    EXPECT_EQ(formWindow.moves.back(), (Point{377, 133}));

    formWindow.moves.clear();
    services.primary = services.screens[0] = {0, 0, 320, 200};  // smaller than the keypad
    window.screensChanged({377, 133});
    ASSERT_FALSE(formWindow.moves.empty());
    EXPECT_EQ(formWindow.moves.back(), (Point{0, 0}));
}

struct OwnDragFixture : ::testing::Test, testing::KeypadHarness {
    OwnMove drag{formWindow};
    OwnDragFixture() { drag.attach(window); }
};

TEST_F(OwnDragFixture, TheWindowFollowsWhileTheButtonIsDownAndStopsOnAMoveWithoutIt) {
    drag.begin({700, 150}, {601, 133});
    EXPECT_EQ(drag.moved({690, 160}, true), OwnMove::Step::Moved);
    EXPECT_EQ(drag.moved({650, 200}, true), OwnMove::Step::Moved);
    EXPECT_EQ(formWindow.moves, (std::vector<Point>{{591, 143}, {551, 183}}));

    // The release never arrived: the next move, with no button down, ends the drag there.
    EXPECT_EQ(drag.moved({400, 400}, false), OwnMove::Step::Ended);
    EXPECT_FALSE(drag.active());
    EXPECT_EQ(drag.moved({300, 300}, true), OwnMove::Step::NotDragging);
    EXPECT_EQ(formWindow.moves.size(), 2U);

    // A later press starts clean, from its own pointer and the window's place now.
    drag.begin({100, 100}, {551, 183});
    EXPECT_EQ(drag.moved({110, 95}, true), OwnMove::Step::Moved);
    EXPECT_EQ(formWindow.moves.back(), (Point{561, 178}));
}

TEST_F(OwnDragFixture, AnEndedDragMovesNothingMore) {
    drag.begin({700, 150}, {601, 133});
    drag.end();  // capture lost, or the system cancelled the mode
    EXPECT_EQ(drag.moved({800, 150}, true), OwnMove::Step::NotDragging);
    EXPECT_TRUE(formWindow.moves.empty());
}

TEST_F(OwnDragFixture, ADragKeepsAPanelsBackgroundOnAMonitor) {
    drag.begin({700, 150}, {601, 133});
    drag.moved({5000, 150}, true);
    ASSERT_FALSE(formWindow.moves.empty());
    EXPECT_EQ(formWindow.moves.back(), (Point{1015, 133}));
    // Back over the screen, the window is under the pointer again where the drag took it.
    drag.moved({600, 150}, true);
    EXPECT_EQ(formWindow.moves.back(), (Point{501, 133}));
}

}  // namespace
}  // namespace tovik
