#include "platform/wayland/window/window_move.hpp"

namespace tovik::wayland {

void WindowMove::pressed(PressDevice device, Point client) {
    if (drag_.active()) return;  // another press the window follows
    holder_ = device;
    windowAtPress_ = form_.positionPixels();
    pressAt_ = client;
}

void WindowMove::begin() { drag_.begin(screen(pressAt_), windowAtPress_); }

bool WindowMove::moved(PressDevice device, Point client, bool down) {
    if (!free(device)) return true;
    const Point at = screen(client);
    if (drag_.active()) window_.dragPointerAt(at);
    const OwnMove::Step step = drag_.moved(at, down);
    if (step == OwnMove::Step::Ended) window_.dragPointerAt(std::nullopt);
    return step != OwnMove::Step::NotDragging;
}

void WindowMove::released(PressDevice device) {
    if (!free(device)) return;
    holder_.reset();
    drag_.end();
    window_.dragPointerAt(std::nullopt);
}

}  // namespace tovik::wayland
