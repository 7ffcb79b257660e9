// Moves the window after the pointer while the left button is held, without activating it.
// It stands in for the window system's own move loop, which under Wine activates the window
// and takes the keyboard focus from the application the keys type into. It holds the mouse
// while it runs and lets go when the button is found up, the capture is lost or the system
// cancels the mode.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "toolkit/own_move.hpp"

namespace tovik::win32 {

class WindowMove {
public:
    // window moves the native window; events say where each move may take it.
    WindowMove(FormWindow& window, FormEvents& events) : drag_(window) { drag_.attach(events); }

    // The pointer is at pointer (screen pixels) and the window where it is now.
    void begin(HWND window, POINT pointer);
    // A mouse move; wParam is its MK_ buttons. true: the window move took it.
    bool follow(POINT pointer, WPARAM buttons);
    // The button came up, the capture went elsewhere or the mode was cancelled.
    void end();
    [[nodiscard]] bool active() const { return drag_.active(); }

private:
    OwnMove drag_;
    HWND window_ = nullptr;
};

}  // namespace tovik::win32
