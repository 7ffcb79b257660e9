// What the handlers need of the system on X11: the monitors, besides the local time and the
// program's end that both Linux backends give alike.
#pragma once

#include "platform/linux/local_services.hpp"
#include "platform/x11/window/monitors.hpp"

namespace tovik::x11 {

class X11Services final : public desktop::LocalServices {
public:
    explicit X11Services(const Monitors& monitors) : monitors_(monitors) {}

    // RandR's primary monitor, else the first one.
    PixelRect primaryMonitor() override { return monitors_.now().front(); }
    std::vector<PixelRect> monitors() override { return monitors_.now(); }

private:
    const Monitors& monitors_;
};

}  // namespace tovik::x11
