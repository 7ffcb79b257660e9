// The window's intents as X11 carries them out: a window shape cut from the design for the
// see-through background, _NET_WM_STATE_ABOVE, an input hint that refuses the focus, and the
// program's own move loop.
#pragma once

#include "platform/x11/window/native_window.hpp"
#include "platform/x11/window/pointer_input.hpp"
#include "toolkit/window_host.hpp"

namespace tovik::x11 {

class X11WindowHost final : public WindowHost {
public:
    X11WindowHost(const Form& form, NativeWindow& window, PointerInput& pointer)
        : form_(form), window_(window), pointer_(pointer) {}

    // Only pixels other than the background keep their place in the window's shape, and only
    // while the background has the key colour.
    void seeThrough(Colour key) override;
    void stayOnTop() override;
    void neverActivate() override { window_.setAcceptsFocus(false); }
    void beginMove() override;

private:
    const Form& form_;
    NativeWindow& window_;
    PointerInput& pointer_;
};

}  // namespace tovik::x11
