// A User32 that records every call, in order, with its arguments.
#pragma once

#include <string>
#include <vector>

#include "platform/user32.hpp"
#include "support/key_fixture.hpp"

namespace tovik::testing {

// Takes the place of User32 wherever code is handed that interface, so a test can look at the
// calls afterwards instead of having them reach the system.
class RecordingUser32 final : public User32 {
public:
    std::vector<std::string> calls;  // every call, formatted
    // Held as KeyEvent values, so they can be compared with a fixture's events or printed by
    // describe.
    std::vector<KeyEvent> keys;      // the key events alone
    // A test sets this before the code under test asks for the style.
    std::int32_t exStyle = 0;        // what GetWindowLongA reports

    void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                     std::uintptr_t extra) override;
    std::int32_t GetWindowLongA(Hwnd window, int index) override;
    std::int32_t SetWindowLongA(Hwnd window, int index, std::int32_t value) override;
    bool SetLayeredWindowAttributes(Hwnd window, Colour key, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    bool SetWindowPos(Hwnd window, Hwnd insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
    bool ReleaseCapture() override;
    std::intptr_t SendMessageA(Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

    // Empties both lists but leaves exStyle alone, so a style set by a test outlives the call.
    void clear() {
        calls.clear();
        keys.clear();
    }
};

}  // namespace tovik::testing
