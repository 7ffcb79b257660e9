// The mouse on the keypad window: X pointer events become the router's moves, presses and
// releases, except while the window itself is being moved.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/window/atoms.hpp"
#include "platform/x11/window/native_window.hpp"
#include "platform/x11/window/window_move.hpp"

namespace tovik::x11 {

class PointerInput {
public:
    PointerInput(const Atoms& atoms, NativeWindow& window)
        : window_(window), move_(atoms, window) {}

    // events: asked where the program's own move may take the window.
    void attach(EventRouter& router, FormEvents& events) {
        router_ = &router;
        move_.attach(events);
    }

    // ButtonPress, ButtonRelease, MotionNotify, EnterNotify.
    void handle(const XEvent& event);

    // No window of the program holds the mouse any more.
    void releaseCapture();
    // The window follows the pointer from the press being handled until the button comes up.
    void startWindowMove() { move_.start(lastPress_); }

private:
    NativeWindow& window_;
    WindowMove move_;
    EventRouter* router_ = nullptr;
    Point lastPress_{0, 0};  // screen pixels
};

}  // namespace tovik::x11
