// The window's intents as Wayland carries them out: transparent pixels and an input region cut
// from the design for the see-through background, the overlay layer, no keyboard
// interactivity, and the program's own move by the layer surface's margins.
#pragma once

#include "platform/wayland/window/native_window.hpp"
#include "platform/wayland/window/window_move.hpp"
#include "toolkit/window_host.hpp"

namespace tovik::wayland {

class WaylandWindowHost final : public WindowHost {
public:
    WaylandWindowHost(LayerWindow& window, WindowMove& move) : window_(window), move_(move) {}

    void seeThrough(Colour key) override { window_.seeThrough(key); }
    // The overlay layer lies above the normal windows for good, and layer surfaces are never
    // activated: what is left is to show the window, from its first paint on.
    void stayOnTop() override { window_.show(); }
    void neverActivate() override { window_.refuseKeyboard(); }
    // The pointer's left button or a finger, whichever pressed.
    void beginMove() override { move_.begin(); }

private:
    LayerWindow& window_;
    WindowMove& move_;
};

}  // namespace tovik::wayland
