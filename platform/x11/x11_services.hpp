// What the handlers need of the system on X11: the screen's width, the local time in the
// user's locale, and ending the program.
#pragma once

#include <X11/Xlib.h>

#include <ctime>

#include "platform/toolkit.hpp"

namespace tovik::x11 {

class X11Services final : public Services {
public:
    explicit X11Services(Display* display) : display_(display) {}

    int screenWidthPixels() override;
    LocalDateTime now() override;
    std::string shortDate(const LocalDateTime& when) override;        // strftime %x
    std::string timeWithSeconds(const LocalDateTime& when) override;  // strftime %X
    // The event loop stops before the next event; cleaning up still runs.
    void endProgram() override { ended_ = true; }

    [[nodiscard]] bool ended() const { return ended_; }

private:
    [[nodiscard]] std::string format(const LocalDateTime& when, const char* pattern) const;

    Display* display_;
    bool ended_ = false;
    std::tm reading_{};  // the last reading of the local time, with its weekday and zone
    std::time_t zoneCheckedMinute_ = -1;
};

}  // namespace tovik::x11
