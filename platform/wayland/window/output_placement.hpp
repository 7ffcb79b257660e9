// The window's place among the outputs, for the form's moves and a press's drag alike. A layer
// surface stays on its output, so a window moved onto another output is made anew there.
#pragma once

#include <optional>

#include "platform/wayland/globals.hpp"
#include "platform/wayland/window/native_window.hpp"
#include "platform/wayland/window/window_move.hpp"

namespace tovik::wayland {

// The form's window: its paints go to the layer window, its moves are placed here.
class OutputPlacement final : public DraggedWindow {
public:
    OutputPlacement(const Globals& globals, LayerWindow& window, Form& form);
    ~OutputPlacement() override = default;
    OutputPlacement(const OutputPlacement&) = delete;
    OutputPlacement& operator=(const OutputPlacement&) = delete;

    void invalidate(const PixelRect& area) override { window_.invalidate(area); }
    // Screen pixels here are the compositor's layout in the form's pixels (the window's scale
    // times logical pixels): the margins from the top and right edges of the output under the
    // pointer during a drag, else under the window's middle, place the surface on that output.
    void moveTo(Point topLeft) override;
    void dragPointerAt(std::optional<Point> screen) override;

private:
    void onOutputOf(Point topLeft);
    void holdOrClose(LayerSurface old);

    const Globals& globals_;
    LayerWindow& window_;
    Form& form_;
    // While a drag goes on: the press, and the surface it pressed on when the window has been
    // made anew on another output since (unmapped: the compositor gives the drag's positions
    // through it until the press is up).
    std::optional<Point> dragPointer_;
    LayerSurface held_;
};

}  // namespace tovik::wayland
