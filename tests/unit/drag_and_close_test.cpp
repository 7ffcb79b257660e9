// Moving the window by a panel's background, and the close key.
#include <gtest/gtest.h>

#include "support/keypad_harness.hpp"
#include "window/drag_and_close.hpp"

namespace tovik {
namespace {

// Sends mouse input through the router and checks what reaches the window host, the surface and
// the services. A left press on a panel's bare background asks for a move at once; a press on the
// close key recolours it, and only a click completed there ends the program. The helper press() is
// a press and release at one point, while tests that care about the moment between call the router
// directly.
struct DragFixture : ::testing::Test, testing::KeypadHarness {
    void press(Point p, MouseButton b) {
        router.buttonPressed(p, b);
        router.buttonReleased(p, b);
    }
    Colour closeKeyBack() const { return control("Label6").back; }
    Colour closeShapeFill() const { return control("Shape1").back; }
};

TEST_F(DragFixture, LeftPressOnAnyPanelsBackgroundStartsAMove) {
    for (const Point p : {Point{53, 30}, Point{190, 20}, Point{282, 60}, Point{90, 200}}) {
        // Emptied for each point, so the comparison shows exactly one request from this press,
        // made before any release.
        host.intents.clear();
        router.buttonPressed(p, MouseButton::Left);
        EXPECT_EQ(host.intents, std::vector<std::string>{"beginMove"}) << p.x << "," << p.y;
        router.captureLost();
    }
}

TEST_F(DragFixture, NoMoveFromOtherButtonsOrOtherPlaces) {
    press({53, 30}, MouseButton::Right);
    press({53, 30}, MouseButton::Middle);
    router.buttonPressed({30, 30}, MouseButton::Left);  // a key: pressing it does nothing
    EXPECT_TRUE(host.intents.empty());
    router.buttonReleased({30, 30}, MouseButton::Left);
    EXPECT_TRUE(host.intents.empty());    // clicking it types, and moves nothing
    press({300, 20}, MouseButton::Left);  // Label5
    // Shape2 starts at x=280 and Label5 at x=282, so x=281 hits the backdrop and not the label.
    press({281, 30}, MouseButton::Left);  // a backdrop's rim
    press({400, 30}, MouseButton::Left);  // the close key
    EXPECT_TRUE(host.intents.empty());
}

TEST_F(DragFixture, AnyPressOnTheCloseKeyTurnsItYellowForGood) {
    EXPECT_EQ(closeKeyBack(), 0xE0E0E0U);
    router.buttonPressed({400, 30}, MouseButton::Right);
    EXPECT_EQ(closeKeyBack(), kClosePressed);
    EXPECT_EQ(closeShapeFill(), kClosePressed);
    router.buttonReleased({400, 30}, MouseButton::Right);
    router.pointerMoved({30, 30});
    EXPECT_EQ(closeKeyBack(), kClosePressed);
    EXPECT_EQ(services.endRequests, 0);  // the program goes on
}

TEST_F(DragFixture, CloseKeyColoursTheLabelThenTheShape) {
    std::vector<PixelRect> expected{control("Label6").pixels, control("Shape1").pixels};
    router.buttonPressed({400, 30}, MouseButton::Middle);
    EXPECT_EQ(formWindow.invalidated, expected);
}

TEST_F(DragFixture, ClickOnTheCloseKeyEndsTheProgramButAReleaseOutsideDoesNot) {
    router.buttonPressed({400, 30}, MouseButton::Left);
    // Shape1 ends at y=49, so a release at y=60 is no click, yet the colour set by the press
    // stays.
    router.buttonReleased({400, 60}, MouseButton::Left);  // below the key
    EXPECT_EQ(services.endRequests, 0);
    EXPECT_EQ(closeKeyBack(), kClosePressed);
    press({400, 30}, MouseButton::Left);
    EXPECT_EQ(services.endRequests, 1);
    EXPECT_TRUE(keyboard.keys.empty());
}

}  // namespace
}  // namespace tovik
