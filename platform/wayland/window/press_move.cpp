/*
 * Follows one press: pressed() stores the window's place and the press point, begin() starts the
 * drag from them, moved() feeds it positions and end() stops it.
 */
#include "platform/wayland/window/press_move.hpp"

namespace tovik::wayland {

void PressMove::pressed(Point client) {
    if (drag_.active()) return;  // another press the window follows
    windowAtPress_ = form_.positionPixels();
    pressAt_ = client;
}

void PressMove::begin() { drag_.begin(screen(pressAt_), windowAtPress_); }

bool PressMove::moved(Point client, bool down) {
    const Point at = screen(client);
    // Told before the drag's step, because OutputPlacement chooses the output by this point when
    // the window moves.
    if (drag_.active()) window_.dragPointerAt(at);
    const WindowDrag::Step step = drag_.moved(at, down);
    if (step == WindowDrag::Step::Ended) window_.dragPointerAt(std::nullopt);
    return step != WindowDrag::Step::NotDragging;
}

void PressMove::end() {
    drag_.end();
    window_.dragPointerAt(std::nullopt);
}

}  // namespace tovik::wayland
