#include "platform/x11/window/window_host.hpp"

#include <optional>

#include "toolkit/see_through.hpp"

namespace tovik::x11 {

void X11WindowHost::seeThrough(Colour key) {
    const bool keyed = resolveColour(form_.backColour(), SystemColours{}) == key;
    window_.setOpaqueAreas(keyed ? std::optional(opaqueBands(form_)) : std::nullopt);
}

void X11WindowHost::stayOnTop() {
    window_.keepAbove();
    window_.show();
}

// The press's own capture goes first, as when a title bar takes the press.
void X11WindowHost::beginMove() {
    pointer_.releaseCapture();
    pointer_.startWindowMove();
}

}  // namespace tovik::x11
