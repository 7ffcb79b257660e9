// What the handlers need of the system on X11: the monitors, the local time in the user's
// locale, and ending the program.
#pragma once

#include "platform/linux/local_clock.hpp"
#include "platform/x11/window/monitors.hpp"
#include "toolkit/services.hpp"

namespace tovik::x11 {

class X11Services final : public Services {
public:
    explicit X11Services(const Monitors& monitors) : monitors_(monitors) {}

    // RandR's primary monitor, else the first one.
    PixelRect primaryMonitor() override { return monitors_.now().front(); }
    std::vector<PixelRect> monitors() override { return monitors_.now(); }
    LocalDateTime now() override { return clock_.now(); }
    std::string shortDate(const LocalDateTime& when) override { return clock_.shortDate(when); }
    std::string timeWithSeconds(const LocalDateTime& when) override {
        return clock_.timeWithSeconds(when);
    }
    // The event loop stops before the next event; cleaning up still runs.
    void endProgram() override { ended_ = true; }

    [[nodiscard]] bool ended() const { return ended_; }

private:
    const Monitors& monitors_;
    desktop::LocalClock clock_;
    bool ended_ = false;
};

}  // namespace tovik::x11
