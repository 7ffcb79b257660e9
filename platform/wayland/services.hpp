// What the handlers need of the system on Wayland: the outputs as the monitors and the one the
// window is on as the primary (where it opens), besides the local time and the program's end
// that both Linux backends give alike.
#pragma once

#include "platform/linux/local_services.hpp"
#include "platform/wayland/window/native_window.hpp"

namespace tovik::wayland {

class WaylandServices final : public desktop::LocalServices {
public:
    explicit WaylandServices(const LayerWindow& window) : window_(window) {}

    PixelRect primaryMonitor() override { return window_.outputPixels(); }
    std::vector<PixelRect> monitors() override { return window_.allOutputPixels(); }

private:
    const LayerWindow& window_;
};

}  // namespace tovik::wayland
