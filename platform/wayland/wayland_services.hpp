// What the handlers need of the system on Wayland: the outputs as the monitors, the one the
// window is on as the primary (where it opens), the local time in the user's locale, and ending
// the program.
#pragma once

#include "platform/linux/local_clock.hpp"
#include "platform/wayland/layer_window.hpp"
#include "toolkit/services.hpp"

namespace tovik::wayland {

class WaylandServices final : public Services {
public:
    explicit WaylandServices(const LayerWindow& window) : window_(window) {}

    PixelRect primaryMonitor() override { return window_.outputPixels(); }
    std::vector<PixelRect> monitors() override { return window_.allOutputPixels(); }
    LocalDateTime now() override { return clock_.now(); }
    std::string shortDate(const LocalDateTime& when) override { return clock_.shortDate(when); }
    std::string timeWithSeconds(const LocalDateTime& when) override {
        return clock_.timeWithSeconds(when);
    }
    // The event loop stops before the next event; cleaning up still runs.
    void endProgram() override { ended_ = true; }

    [[nodiscard]] bool ended() const { return ended_; }

private:
    const LayerWindow& window_;
    desktop::LocalClock clock_;
    bool ended_ = false;
};

}  // namespace tovik::wayland
