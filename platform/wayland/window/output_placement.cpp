#include "platform/wayland/window/output_placement.hpp"

#include <utility>

namespace tovik::wayland {

OutputPlacement::OutputPlacement(const Globals& globals, LayerWindow& window, Form& form)
    : globals_(globals), window_(window), form_(form) {
    form_.attach(*this);
}

void OutputPlacement::moveTo(Point topLeft) {
    form_.windowMoved(topLeft);
    onOutputOf(topLeft);
    window_.placeAt(topLeft);
}

void OutputPlacement::dragPointerAt(std::optional<Point> screen) {
    dragPointer_ = screen;
    if (!screen) held_ = {};
}

// The output under the drag's press, else under the window's middle: when that is another
// output than the window's, the window is made anew there.
void OutputPlacement::onOutputOf(Point topLeft) {
    const PixelRect client = form_.clientPixels();
    const Point at = dragPointer_.value_or(
        Point{topLeft.x + client.width() / 2, topLeft.y + client.height() / 2});
    const Output* current = window_.currentOutput();
    for (const auto& output : globals_.outputs) {
        if (output.get() == current || output->width <= 0 || !output->pixels().contains(at)) {
            continue;
        }
        holdOrClose(window_.handOver());
        window_.openOn(output->output);
        return;
    }
}

// The surface a drag pressed on keeps the drag going: it is unmapped and kept; any other is
// closed as it goes.
void OutputPlacement::holdOrClose(LayerSurface old) {
    if (!dragPointer_ || old.surface() == nullptr || held_.surface() != nullptr) return;
    old.unmap();
    held_ = std::move(old);
}

}  // namespace tovik::wayland
