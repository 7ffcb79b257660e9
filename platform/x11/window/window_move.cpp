#include "platform/x11/window/window_move.hpp"

#include "platform/x11/window/window_manager.hpp"

namespace tovik::x11 {
namespace {

constexpr long kMoveResizeMove = 8;
constexpr long kMoveResizeCancel = 11;
constexpr long kLeftButton = 1;
constexpr long kFromApplication = 1;

}  // namespace

void WindowMove::sendMoveResize(Point pointer, long action) {
    Display* display = window_.display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_.window();
    event.xclient.message_type = atoms_.netWmMoveResize;
    event.xclient.format = 32;
    event.xclient.data.l[0] = pointer.x;
    event.xclient.data.l[1] = pointer.y;
    event.xclient.data.l[2] = action;
    event.xclient.data.l[3] = kLeftButton;
    event.xclient.data.l[4] = kFromApplication;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool WindowMove::leftButtonDown() const {
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int buttons = 0;
    XQueryPointer(window_.display(), window_.window(), &root, &child, &rootX, &rootY, &x, &y,
                  &buttons);
    return (buttons & Button1Mask) != 0;
}

bool WindowMove::windowManagerMoves() const {
    Display* display = window_.display();
    return !window_.unmanaged() && keypadHandling(display, atoms_) == KeypadHandling::Managed &&
           windowManagerSupports(display, atoms_, atoms_.netWmMoveResize);
}

void WindowMove::start(Point pointer) {
    Display* display = window_.display();
    startPointer_ = pointer;
    if (windowManagerMoves()) {
        // The window manager can take the pointer only once nobody holds it.
        XUngrabPointer(display, CurrentTime);
        // A press whose release came with it (a touchpad's tap) starts no move.
        if (!leftButtonDown()) return;
        sendMoveResize(pointer, kMoveResizeMove);
        mode_ = Mode::ByWindowManager;
        return;
    }
    drag_.begin(pointer, window_.positionOnScreen());
    // Follow the pointer also where it leaves the window, until the button comes up. While
    // another client holds the pointer (a window manager's grab) there is nothing to follow.
    if (XGrabPointer(display, window_.window(), False, ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime) != GrabSuccess) {
        drag_.end();
        return;
    }
    mode_ = Mode::ByProgram;
    // A release between giving up the press's grab and taking this one went elsewhere.
    if (!leftButtonDown()) released();
}

bool WindowMove::moved(Point pointer, bool leftButtonDown) {
    if (mode_ != Mode::ByProgram) return false;
    if (drag_.moved(pointer, leftButtonDown) == OwnMove::Step::Ended) released();
    return true;
}

bool WindowMove::released() {
    switch (mode_) {
        case Mode::Idle: return false;
        case Mode::ByWindowManager:
            // The release came here, so the window manager has not taken the pointer: a quick
            // click, its release after the check above. Left alone the window manager would
            // start the move now and keep it until the next click.
            sendMoveResize(startPointer_, kMoveResizeCancel);
            break;
        case Mode::ByProgram:
            drag_.end();
            XUngrabPointer(window_.display(), CurrentTime);
            break;
    }
    mode_ = Mode::Idle;
    return true;
}

}  // namespace tovik::x11
