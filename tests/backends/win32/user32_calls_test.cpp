// What each intent comes down to on Windows: the exact user32 calls, arguments and order, alone
// and as the keypad's handlers make them (the load step, a panel press, a key click).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/win32/recording_user32.hpp"
#include "platform/win32/keyboard/native_keyboard.hpp"
#include "platform/win32/window/window_host.hpp"
#include "support/fake_host.hpp"
#include "window/design.hpp"
#include "window/keypad_window.hpp"

namespace tovik {
namespace {

constexpr win32::Hwnd kWindow = 0x1234;             // 4660
constexpr std::int32_t kEarlierStyle = 0x00000100;  // a style the window already has is kept

// Declaration order matters: the keyboard and the host each take a reference to the recorder, so
// it has to be constructed before them and outlive them.
struct Wired {
    testing::RecordingUser32 user32;
    win32::Win32Keyboard keyboard{user32};
    win32::Win32WindowHost host{user32};

    Wired() {
        // The host is told its window here, so the expected calls carry 4660 as their first
        // argument.
        host.attach(kWindow);
        user32.exStyle = kEarlierStyle;
    }
};

// The list is the whole recording expected after one intent, so an extra, missing or reordered
// call fails the case.
struct IntentCase {
    const char* intent;
    std::function<void(Wired&)> ask;
    std::vector<std::string> calls;
};

// Style changes are a read followed by a write of the old bits plus the new one: 0x00000100 with
// 0x00080000 gives 0x00080100. The layered style must be on the window before
// SetLayeredWindowAttributes can succeed, hence that order. The empty list for flush, with press
// and release recorded without one, shows that keys go out at once.
const std::vector<IntentCase> kIntents{
    {"seeThrough",
     [](Wired& w) { w.host.seeThrough(0xFF0000); },
     {"GetWindowLongA(4660, -20)", "SetWindowLongA(4660, -20, 0x00080100)",
      "SetLayeredWindowAttributes(4660, 0xFF0000, 0, 1)"}},
    {"stayOnTop",
     [](Wired& w) { w.host.stayOnTop(); },
     {"SetWindowPos(4660, -1, 0, 0, 0, 0, 0x53)"}},
    {"neverActivate",
     [](Wired& w) { w.host.neverActivate(); },
     {"GetWindowLongA(4660, -20)", "SetWindowLongA(4660, -20, 0x08000100)"}},
    {"beginMove",
     [](Wired& w) { w.host.beginMove(); },
     {"ReleaseCapture()", "SendMessageA(4660, 0xA1, 2, 0)"}},
    {"press", [](Wired& w) { w.keyboard.press(vk::Numpad7); }, {"keybd_event(0x67, 0, 0, 0)"}},
    {"release", [](Wired& w) { w.keyboard.release(vk::LShift); }, {"keybd_event(0xA0, 0, 2, 0)"}},
    {"flush", [](Wired& w) { w.keyboard.flush(); }, {}},
};

TEST(Win32Intents, EachIntentMakesItsExactCalls) {
    for (const IntentCase& c : kIntents) {
        // A fresh recorder for each case keeps styles from carrying over: neverActivate expects
        // 0x08000100, without the bit seeThrough added.
        Wired wired;
        c.ask(wired);
        EXPECT_EQ(wired.user32.calls, c.calls) << c.intent;
    }
}

// Base classes are constructed before members, so the keyboard and host that the window takes
// already exist.
struct KeypadOnWin32 : ::testing::Test, Wired {
    Form form{keypadDesign(), 96};
    testing::RecordingFormWindow formWindow;
    testing::FakeServices services;
    KeypadWindow window{form, keyboard, host, services};
    EventRouter router{form, window};

    KeypadOnWin32() { form.attach(formWindow); }
};

TEST_F(KeypadOnWin32, TheLoadStepsCallsInOrder) {
    window.load();
    // Here the styles do accumulate: the second read has to report the first write, so the last
    // value is 0x00080100 with 0x08000000 added, 0x08080100.
    const std::vector<std::string> expected{
        "GetWindowLongA(4660, -20)",
        "SetWindowLongA(4660, -20, 0x00080100)",
        "SetLayeredWindowAttributes(4660, 0xFF0000, 0, 1)",
        "SetWindowPos(4660, -1, 0, 0, 0, 0, 0x53)",
        "GetWindowLongA(4660, -20)",
        "SetWindowLongA(4660, -20, 0x08080100)",
    };
    EXPECT_EQ(user32.calls, expected);
}

TEST_F(KeypadOnWin32, APanelPressReleasesTheCaptureThenPressesTheCaption) {
    // No release follows, so the press alone must start the move.
    router.buttonPressed({53, 30}, MouseButton::Left);
    EXPECT_EQ(user32.calls,
              (std::vector<std::string>{"ReleaseCapture()", "SendMessageA(4660, 0xA1, 2, 0)"}));
}

// "^" is a shifted 6, "PI" two letters and the bracket pair under one Shift.
TEST_F(KeypadOnWin32, AKeyClickIsKeybdEventWithScanZeroAndExtraZero) {
    // Pressing and releasing at the same point, the middle of the key, makes a complete click.
    const auto click = [&](KeyGroup group, std::size_t index) {
        const PixelRect key = form.control(keypad_controls::keys(group)[index]).pixels;
        const Point centre{(key.left + key.right) / 2, (key.top + key.bottom) / 2};
        router.buttonPressed(centre, MouseButton::Left);
        router.buttonReleased(centre, MouseButton::Left);
    };
    click(KeyGroup::Functions, 0);
    click(KeyGroup::Functions, 3);
    // The recorder is not cleared between the clicks: the first four calls are "^", the other ten
    // "PI()". Shift must be up again before 0x50. Layout queries go to the recorder's separate
    // lookups list, so they don't appear here.
    const std::vector<std::string> expected{
        "keybd_event(0xA0, 0, 0, 0)", "keybd_event(0x36, 0, 0, 0)", "keybd_event(0x36, 0, 2, 0)",
        "keybd_event(0xA0, 0, 2, 0)", "keybd_event(0x50, 0, 0, 0)", "keybd_event(0x50, 0, 2, 0)",
        "keybd_event(0x49, 0, 0, 0)", "keybd_event(0x49, 0, 2, 0)", "keybd_event(0xA0, 0, 0, 0)",
        "keybd_event(0x39, 0, 0, 0)", "keybd_event(0x39, 0, 2, 0)", "keybd_event(0x30, 0, 0, 0)",
        "keybd_event(0x30, 0, 2, 0)", "keybd_event(0xA0, 0, 2, 0)",
    };
    EXPECT_EQ(user32.calls, expected);
}

}  // namespace
}  // namespace tovik
