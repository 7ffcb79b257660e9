#include "platform/x11/window/pointer_input.hpp"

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
    if (router_ != nullptr) router_->captureLost();
}

void PointerInput::handle(const XEvent& event) {
    if (router_ == nullptr) return;
    switch (event.type) {
        case MotionNotify: {
            const XMotionEvent& e = event.xmotion;
            if (!move_.moved({e.x_root, e.y_root}, (e.state & Button1Mask) != 0)) {
                router_->pointerMoved({e.x, e.y});
            }
            break;
        }
        case EnterNotify: {
            // Entering a control, or the window's own surface, is a move to the entry point,
            // and so is the crossing a grab's end makes to where the pointer is now (no control
            // heard the pointer while the grab held it); the crossing a grab's start makes is
            // not, nor the window's share of entering a control.
            const XCrossingEvent& e = event.xcrossing;
            if (e.mode == NotifyGrab) break;
            if (e.window == window_.window()) {
                if (e.detail != NotifyVirtual && e.detail != NotifyNonlinearVirtual) {
                    router_->pointerMoved({e.x, e.y});
                }
            } else if (const auto at = window_.crossings().toParent(e.window, {e.x, e.y})) {
                router_->pointerMoved(*at);
            }
            break;
        }
        case ButtonPress: {
            const XButtonEvent& e = event.xbutton;
            const auto button = buttonOf(e.button);
            if (!button) break;
            move_.pressed();
            lastPress_ = {e.x_root, e.y_root};
            router_->buttonPressed({e.x, e.y}, *button);
            break;
        }
        case ButtonRelease: {
            const XButtonEvent& e = event.xbutton;
            const auto button = buttonOf(e.button);
            if (!button || (*button == MouseButton::Left && move_.released())) break;
            router_->buttonReleased({e.x, e.y}, *button);
            break;
        }
        default: break;
    }
}

}  // namespace tovik::x11
