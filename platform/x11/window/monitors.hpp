// The monitors of the X screen, from RandR: where the keypad opens and where it can be seen.
#pragma once

#include <span>
#include <vector>

#include "toolkit/geometry.hpp"
// The core before Xlib: Xlib's macros (None among them) would clash with the core's names.
#include <X11/Xlib.h>

namespace tovik::x11 {

struct ListedMonitor {
    PixelRect area;
    bool primary = false;
};

// The monitors as the keypad uses them: each cut to the screen (RandR can keep a monitor where
// the screen no longer reaches), the primary first, else the first listed; the whole screen
// where no monitor is left on it.
std::vector<PixelRect> arrangeMonitors(std::span<const ListedMonitor> listed,
                                       const PixelRect& screen);

// Watches the root window for changes of the screen's size and of its monitors (`xrandr
// --setmonitor` changes only the root's configuration), and reads the monitors.
class Monitors {
public:
    explicit Monitors(Display* display);

    // The monitors now, primary first; never empty.
    [[nodiscard]] const std::vector<PixelRect>& now() const { return monitors_; }
    // true: event told of a change, and now() gives the monitors after it.
    bool changedBy(XEvent& event);

private:
    void read();

    Display* display_;
    bool monitorsListed_ = false;  // RandR 1.5: the server lists monitors
    int eventBase_ = 0;
    std::vector<PixelRect> monitors_;
};

}  // namespace tovik::x11
