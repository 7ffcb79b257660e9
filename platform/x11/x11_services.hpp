// What the handlers need of the system on X11: the monitors, the local time in the user's
// locale, and ending the program.
#pragma once

#include <ctime>

#include "platform/x11/window/monitors.hpp"
#include "toolkit/services.hpp"

namespace tovik::x11 {

class X11Services final : public Services {
public:
    explicit X11Services(const Monitors& monitors) : monitors_(monitors) {}

    // RandR's primary monitor, else the first one.
    PixelRect primaryMonitor() override { return monitors_.now().front(); }
    std::vector<PixelRect> monitors() override { return monitors_.now(); }
    LocalDateTime now() override;
    std::string shortDate(const LocalDateTime& when) override;        // strftime %x
    std::string timeWithSeconds(const LocalDateTime& when) override;  // strftime %X
    // The event loop stops before the next event; cleaning up still runs.
    void endProgram() override { ended_ = true; }

    [[nodiscard]] bool ended() const { return ended_; }

private:
    [[nodiscard]] std::string format(const LocalDateTime& when, const char* pattern) const;

    const Monitors& monitors_;
    bool ended_ = false;
    std::tm reading_{};  // the last reading of the local time, with its weekday and zone
    std::time_t zoneCheckedMinute_ = -1;
};

}  // namespace tovik::x11
