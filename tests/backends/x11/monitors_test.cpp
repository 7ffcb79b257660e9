// The monitors the keypad opens on and keeps to, from what RandR lists.
#include <gtest/gtest.h>
// GoogleTest before Xlib, whose macros clash with its names.
#include <vector>

#include "platform/x11/window/monitors.hpp"

namespace tovik::x11 {
namespace {

struct Case {
    const char* what;
    std::vector<ListedMonitor> listed;
    PixelRect screen;
    std::vector<PixelRect> monitors;
};

TEST(Monitors, CutToTheScreenPrimaryFirstTheScreenWhenNoneIsLeft) {
    const PixelRect wide{0, 0, 2560, 1024};
    const PixelRect left{0, 0, 1280, 1024}, right{1280, 0, 2560, 1024};
    // clang-format off
    const Case cases[] = {
        {"the primary on the right", {{left, false}, {right, true}}, wide, {right, left}},
        {"the primary on the left", {{left, true}, {right, false}}, wide, {left, right}},
        {"no primary: as listed", {{right, false}, {left, false}}, wide, {right, left}},
        {"a screen made smaller than its monitor", {{wide, true}}, {0, 0, 800, 600},
         {{0, 0, 800, 600}}},
        {"a monitor the smaller screen no longer reaches", {{right, true}}, {0, 0, 800, 600},
         {{0, 0, 800, 600}}},
        {"the primary off the screen, another on it", {{right, true}, {left, false}},
         {0, 0, 1280, 1024}, {left}},
        {"RandR lists no monitor", {}, {0, 0, 1024, 768}, {{0, 0, 1024, 768}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(arrangeMonitors(c.listed, c.screen), c.monitors) << c.what;
    }
}

}  // namespace
}  // namespace tovik::x11
