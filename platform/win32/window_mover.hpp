// Moves the window after the pointer while the left button is held, without activating it.
// It stands in for the window system's own move loop, which under Wine activates the window
// and takes the keyboard focus from the application the keys type into.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tovik::win32 {

class WindowMover {
public:
    // The pointer is at pointer (screen pixels) and the window where it is now.
    void begin(HWND window, POINT pointer);
    // Moves the window by the pointer's distance from where the move began.
    void follow(POINT pointer) const;
    void end() { window_ = nullptr; }
    [[nodiscard]] bool active() const { return window_ != nullptr; }

private:
    HWND window_ = nullptr;
    POINT startPointer_{};
    POINT startWindow_{};
};

}  // namespace tovik::win32
