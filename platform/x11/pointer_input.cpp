/*
 * Translates X pointer events into calls on the event router, in window coordinates. move_ is told
 * of motion and of the left button's release first, and can keep either from the router. Until a
 * router is set, events are dropped.
 */
#include "platform/x11/pointer_input.hpp"

#include <optional>

namespace tovik::x11 {
namespace {

std::optional<MouseButton> buttonOf(unsigned int xButton) {
    switch (xButton) {
        case Button1: return MouseButton::Left;
        case Button2: return MouseButton::Middle;
        case Button3: return MouseButton::Right;
        default: return std::nullopt;  // wheel and extra buttons
    }
}

}  // namespace

void PointerInput::releaseCapture() {
    XUngrabPointer(window_.display(), CurrentTime);
    // The router is told here, right after the grab is given up, without waiting for an event from
    // the server.
    if (router_ != nullptr) router_->captureLost();
}

void PointerInput::handle(const XEvent& event) {
    if (router_ == nullptr) return;
    switch (event.type) {
        case MotionNotify: {
            const XMotionEvent& e = event.xmotion;
            // move_ gets root coordinates, which do not shift when the window itself moves, as e.x
            // and e.y would.
            if (!move_.moved({e.x_root, e.y_root})) router_->pointerMoved({e.x, e.y});
            break;
        }
        case EnterNotify: {
            // Entering is a move to the entry point; crossings made by grabs are not.
            const XCrossingEvent& e = event.xcrossing;
            if (e.mode == NotifyNormal) router_->pointerMoved({e.x, e.y});
            break;
        }
        case ButtonPress: {
            const XButtonEvent& e = event.xbutton;
            const auto button = buttonOf(e.button);
            if (!button) break;
            // move_ and lastPress_ are set before the router runs, so whatever the press triggers
            // finds them up to date.
            move_.pressed();
            lastPress_ = {e.x_root, e.y_root};
            router_->buttonPressed({e.x, e.y}, *button);
            break;
        }
        case ButtonRelease: {
            const XButtonEvent& e = event.xbutton;
            const auto button = buttonOf(e.button);
            // released() is asked for the left button only; releases of the other two go straight
            // to the router.
            if (!button || (*button == MouseButton::Left && move_.released())) break;
            router_->buttonReleased({e.x, e.y}, *button);
            break;
        }
        default: break;
    }
}

}  // namespace tovik::x11
