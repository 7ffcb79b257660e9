// The user32 seam recording every call, in order, with its arguments.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/user32_calls.hpp"

namespace tovik::testing {

// Pass it wherever code takes a User32Calls, then compare calls with the expected lines. The text
// must match exactly, including number bases and padding: ReleaseCapture leaves
// "ReleaseCapture()".
class RecordingUser32 final : public win32::User32Calls {
public:
    std::vector<std::string> calls;  // every call, formatted
    // One value for all windows and indices; a test may set it beforehand, and SetWindowLongA
    // replaces it.
    std::int32_t exStyle = 0;        // what GetWindowLongA reports

    void keybd_event(VirtualKey vk, std::uint8_t scan, std::uint32_t flags,
                     std::uintptr_t extra) override;
    std::int32_t GetWindowLongA(win32::Hwnd window, int index) override;
    std::int32_t SetWindowLongA(win32::Hwnd window, int index, std::int32_t value) override;
    bool SetLayeredWindowAttributes(win32::Hwnd window, Colour key, std::uint8_t alpha,
                                    std::uint32_t flags) override;
    bool SetWindowPos(win32::Hwnd window, win32::Hwnd insertAfter, int x, int y, int width,
                      int height, std::uint32_t flags) override;
    bool ReleaseCapture() override;
    std::intptr_t SendMessageA(win32::Hwnd window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

    // Forgets the recorded lines but keeps exStyle, so a test can drop its setup calls and go on
    // from the style they left.
    void clear() { calls.clear(); }
};

}  // namespace tovik::testing
