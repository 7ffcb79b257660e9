// The touchscreen on the keypad: recorded wl_touch events fed through the touch input's own
// listener, as the compositor's would come, into the keypad's real handlers and drag, at
// output scales 1 and 2 (surface coordinates are logical pixels there).
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/wayland/window/logical_pixels.hpp"
#include "platform/wayland/window/pointer_input.hpp"
#include "platform/wayland/window/touch_input.hpp"
#include "platform/wayland/window/window_move.hpp"
#include "support/fake_host.hpp"
#include "window/design.hpp"
#include "window/drag_and_close.hpp"
#include "window/hover.hpp"
#include "window/keypad_window.hpp"

namespace tovik::wayland {
namespace {

// The window as the drag leaves it: every place it was put, and the drag's last position.
class RecordingWindow final : public DraggedWindow {
public:
    explicit RecordingWindow(Form& form) : form_(form) {}
    std::vector<Point> moves;
    std::optional<Point> dragPointer;

    void invalidate(const PixelRect&) override {}
    void moveTo(Point topLeft) override {
        form_.windowMoved(topLeft);
        moves.push_back(topLeft);
    }
    void dragPointerAt(std::optional<Point> screen) override { dragPointer = screen; }

private:
    Form& form_;
};

// A press on a panel's background moves the window, as the Wayland host has it.
class MovingHost final : public WindowHost {
public:
    explicit MovingHost(WindowMove& move) : move_(move) {}
    int moves = 0;

    void seeThrough(Colour) override {}
    void stayOnTop() override {}
    void neverActivate() override {}
    void beginMove() override {
        ++moves;
        move_.begin();
    }

private:
    WindowMove& move_;
};

constexpr Point kWindowAt{400, 300};

// The keypad's handlers, drag and router with the touch and pointer inputs on them, at an
// output scale, and the recorded events of each device.
struct Keypad {
    explicit Keypad(int scale) : scale(scale), form(keypadDesign(), kBaseDpi * scale) {
        services.screens = {{0, 0, 2560, 2048}};
        form.attach(dragged);
        form.windowMoved(kWindowAt);
        move.attach(window);
        touch.attach(router);
        pointer.attach(router);
    }

    // A form pixel as the compositor gives it: surface coordinates of the pixel's middle.
    [[nodiscard]] wl_fixed_t surface(int formPixels) const {
        return wl_fixed_from_double((formPixels + 0.5) / scale);
    }

    void down(std::int32_t finger, Point at) {
        TouchInput::listener().down(&touch, nullptr, ++serial, 0, nullptr, finger, surface(at.x),
                                    surface(at.y));
        TouchInput::listener().frame(&touch, nullptr);
    }
    void motion(std::int32_t finger, Point at) {
        TouchInput::listener().motion(&touch, nullptr, 0, finger, surface(at.x), surface(at.y));
        TouchInput::listener().frame(&touch, nullptr);
    }
    void up(std::int32_t finger) {
        TouchInput::listener().up(&touch, nullptr, ++serial, 0, finger);
        TouchInput::listener().frame(&touch, nullptr);
    }
    void tap(std::int32_t finger, Point at) {
        down(finger, at);
        up(finger);
    }

    // The pointer, entered over the window at its first motion.
    void pointerAt(Point at) {
        if (!pointerIn) {
            PointerInput::listener().enter(&pointer, nullptr, ++serial, nullptr, surface(at.x),
                                           surface(at.y));
            pointerIn = true;
        } else {
            PointerInput::listener().motion(&pointer, nullptr, 0, surface(at.x), surface(at.y));
        }
        PointerInput::listener().frame(&pointer, nullptr);
    }
    void button(bool down) {
        PointerInput::listener().button(
            &pointer, nullptr, ++serial, 0, BTN_LEFT,
            down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
        PointerInput::listener().frame(&pointer, nullptr);
    }
    void click(Point at) {
        pointerAt(at);
        button(true);
        button(false);
    }

    const int scale;
    Form form;
    RecordingWindow dragged{form};
    WindowMove move{dragged, form};
    MovingHost host{move};
    testing::RecordingKeyboard keyboard;
    testing::FakeServices services;
    KeypadWindow window{form, keyboard, host, services};
    EventRouter router{form, window};
    TouchInput touch{move, form};
    PointerInput pointer{move, form};
    std::uint32_t serial = 0;
    bool pointerIn = false;
};

struct TouchTest : ::testing::TestWithParam<int>, Keypad {
    TouchTest() : Keypad(GetParam()) {}

    [[nodiscard]] const Control& control(std::string_view name, int index = -1) const {
        return form.control(*form.find(name, index));
    }
    [[nodiscard]] Point centreOf(std::string_view name, int index = -1) const {
        const PixelRect r = control(name, index).pixels;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Inside the panel's frame, left of and above every key.
    [[nodiscard]] Point panelBackground(std::string_view panel) const {
        const PixelRect r = control(panel).pixels;
        return {r.left + 2 * scale, r.top + 2 * scale};
    }
    [[nodiscard]] bool lit(std::string_view group, int index) const {
        const Control& key = control(group, index);
        return key.back == kHighlightBack && key.fore == kHighlightText;
    }
    // What the pointer types with a click at, on a keypad of its own.
    [[nodiscard]] std::string pointerTypes(Point at) const {
        Keypad other(scale);
        other.click(at);
        return other.keyboard.typed;
    }
    static Point placed(int dx, int dy) { return {kWindowAt.x + dx, kWindowAt.y + dy}; }
};

TEST_P(TouchTest, ATapOnAKeyLightsItAndTypesItOnceWhenTheFingerLifts) {
    const Point key = centreOf("Label2", 6);
    down(1, key);
    EXPECT_TRUE(lit("Label2", 6)) << "the finger's key lights as the pointer's does";
    EXPECT_TRUE(keyboard.typed.empty()) << "typed before the finger lifted";
    // Held and wandering within the key: no repeat.
    for (int step = 1; step <= 20; ++step) motion(1, {key.x + step % 3, key.y - step % 2});
    EXPECT_TRUE(keyboard.typed.empty());
    up(1);
    EXPECT_FALSE(keyboard.typed.empty());
    EXPECT_EQ(keyboard.typed, pointerTypes(key));
    EXPECT_TRUE(lit("Label2", 6)) << "the light stays, as under a pointer that clicked";
    EXPECT_EQ(host.moves, 0);
    EXPECT_TRUE(dragged.moves.empty());

    // Lifted off the key: nothing typed, as for the pointer's release elsewhere.
    keyboard.clear();
    down(2, centreOf("Label1", 3));
    motion(2, panelBackground("Picture1"));
    up(2);
    EXPECT_TRUE(keyboard.typed.empty());
}

TEST_P(TouchTest, AFingerOnAPanelsBackgroundDragsTheWindow) {
    const Point start = panelBackground("Picture1");
    down(1, start);
    EXPECT_EQ(host.moves, 1);
    // The compositor gives the finger from where the window was when it went down.
    for (int step = 1; step <= 4; ++step) {
        motion(1, {start.x - 15 * step, start.y + 10 * step});
        EXPECT_EQ(dragged.dragPointer,
                  std::optional<Point>(placed(start.x - 15 * step, start.y + 10 * step)));
    }
    up(1);
    const std::vector<Point> expected{placed(-15, 10), placed(-30, 20), placed(-45, 30),
                                      placed(-60, 40)};
    EXPECT_EQ(dragged.moves, expected);
    EXPECT_EQ(form.positionPixels(), placed(-60, 40));
    EXPECT_EQ(dragged.dragPointer, std::nullopt) << "the drag's hold outlived the finger";
    EXPECT_TRUE(keyboard.typed.empty());

    // A motion after the lift moves nothing, and the next tap types.
    motion(1, {start.x + 50, start.y});
    EXPECT_EQ(dragged.moves.size(), expected.size());
    tap(1, centreOf("Label2", 6));
    EXPECT_EQ(keyboard.typed, pointerTypes(centreOf("Label2", 6)));
    EXPECT_EQ(dragged.moves.size(), expected.size());
}

TEST_P(TouchTest, TheCloseKeyEndsTheProgramOnATapOnly) {
    const Point close = centreOf("Label6");
    down(1, close);
    EXPECT_EQ(control("Label6").back, kClosePressed);
    motion(1, {close.x, control("Label6").pixels.bottom + 10 * scale});
    up(1);
    EXPECT_EQ(services.endRequests, 0) << "lifted off the key";
    tap(2, close);
    EXPECT_EQ(services.endRequests, 1);
    EXPECT_TRUE(keyboard.keys.empty());
}

TEST_P(TouchTest, AFingerThatComesDownWhileAnotherIsFollowedIsIgnoredUntilItLifts) {
    // A second finger on another key: neither lit nor typed, and its lifting clicks nothing.
    down(1, centreOf("Label2", 6));
    down(2, centreOf("Label1", 3));
    motion(2, centreOf("Label1", 4));
    EXPECT_FALSE(lit("Label1", 3));
    EXPECT_FALSE(lit("Label1", 4));
    up(2);
    EXPECT_TRUE(keyboard.typed.empty());
    up(1);
    EXPECT_EQ(keyboard.typed, pointerTypes(centreOf("Label2", 6)));

    // During a drag: a second finger neither moves the window nor ends the drag, nor does it
    // count once the first has lifted.
    keyboard.clear();
    const Point start = panelBackground("Picture3");
    down(3, start);
    down(4, panelBackground("Picture1"));
    motion(4, {start.x + 40, start.y + 40});
    EXPECT_TRUE(dragged.moves.empty());
    EXPECT_EQ(host.moves, 1);
    motion(3, {start.x - 12, start.y - 6});
    up(4);
    motion(3, {start.x - 24, start.y - 12});
    up(3);
    motion(4, {start.x + 80, start.y});
    up(4);
    const std::vector<Point> expected{placed(-12, -6), placed(-24, -12)};
    EXPECT_EQ(dragged.moves, expected);
    EXPECT_TRUE(keyboard.typed.empty());

    // The next finger down counts again.
    tap(5, centreOf("Label2", 6));
    EXPECT_EQ(keyboard.typed, pointerTypes(centreOf("Label2", 6)));
}

TEST_P(TouchTest, OnlyTheDeviceWhosePressHoldsTheWindowReachesIt) {
    // A finger's drag: the pointer over the window (the compositor moves it there as the window
    // slides under it) neither ends the drag nor clicks.
    const Point start = panelBackground("Picture1");
    down(1, start);
    motion(1, {start.x - 15, start.y + 10});
    pointerAt(centreOf("Label2", 6));
    click(centreOf("Label2", 6));
    EXPECT_FALSE(lit("Label2", 6));
    motion(1, {start.x - 30, start.y + 20});
    up(1);
    EXPECT_EQ(dragged.moves, (std::vector<Point>{placed(-15, 10), placed(-30, 20)}));
    EXPECT_TRUE(keyboard.typed.empty());

    // The pointer's left button down on a key: a finger on another key goes nowhere, and the
    // pointer's click types its own key.
    pointerAt(centreOf("Label1", 3));
    button(true);
    tap(2, centreOf("Label2", 7));
    EXPECT_FALSE(lit("Label2", 7));
    button(false);
    EXPECT_EQ(keyboard.typed, pointerTypes(centreOf("Label1", 3)));

    // Each on its own again.
    keyboard.clear();
    tap(3, centreOf("Label2", 7));
    EXPECT_EQ(keyboard.typed, pointerTypes(centreOf("Label2", 7)));
}

TEST_P(TouchTest, ACancelledTouchClicksNothingAndEndsTheDrag) {
    down(1, centreOf("Label2", 6));
    TouchInput::listener().cancel(&touch, nullptr);
    up(1);
    EXPECT_TRUE(keyboard.typed.empty());

    const Point start = panelBackground("Picture1");
    down(2, start);
    motion(2, {start.x - 10, start.y});
    TouchInput::listener().cancel(&touch, nullptr);
    EXPECT_EQ(dragged.dragPointer, std::nullopt);
    motion(2, {start.x - 20, start.y});
    EXPECT_EQ(dragged.moves, std::vector<Point>{placed(-10, 0)});

    tap(3, centreOf("Label2", 6));
    EXPECT_EQ(keyboard.typed, pointerTypes(centreOf("Label2", 6)));
}

TEST_P(TouchTest, TapsLeaveTheColoursAPointersClicksWould) {
    Keypad clicked(scale);
    const Point taps[] = {centreOf("Label2", 6),       centreOf("Label3", 9), centreOf("Label2", 7),
                          panelBackground("Picture4"), centreOf("Label1", 3), centreOf("Label5"),
                          panelBackground("Picture3"), centreOf("Label4", 1)};
    std::int32_t finger = 0;
    for (const Point at : taps) {
        tap(++finger, at);
        clicked.click(at);
        for (std::size_t i = 0; i < form.controls().size(); ++i) {
            const Control& byTouch = form.controls()[i];
            const Control& byPointer = clicked.form.controls()[i];
            EXPECT_EQ(byTouch.back, byPointer.back)
                << byTouch.design.name << " " << byTouch.design.index << " after " << finger;
            EXPECT_EQ(byTouch.fore, byPointer.fore)
                << byTouch.design.name << " " << byTouch.design.index << " after " << finger;
        }
    }
    EXPECT_EQ(keyboard.typed, clicked.keyboard.typed);
}

INSTANTIATE_TEST_SUITE_P(Scales, TouchTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace tovik::wayland
