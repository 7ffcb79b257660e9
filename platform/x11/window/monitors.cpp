/*
 * Keeps the list of monitor rectangles, read from RandR where it can list them, and reads it again
 * when an event tells of a change. The constructor selects those events before its first read, so
 * a change in between still arrives as an event. The event loop has to pass events to changedBy,
 * or the list goes stale.
 */
#include "platform/x11/window/monitors.hpp"

#include <X11/extensions/Xrandr.h>

namespace tovik::x11 {
namespace {

PixelRect screenOf(Display* display) {
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

}  // namespace

std::vector<PixelRect> arrangeMonitors(std::span<const ListedMonitor> listed,
                                       const PixelRect& screen) {
    std::vector<PixelRect> monitors;
    // Two passes put the primary first and keep the server's order within each group. On a screen
    // 1920 wide, a monitor from 1800 to 3000 is cut to 1800 to 1920, and one starting at 1920 is
    // dropped.
    for (const bool primary : {true, false}) {
        for (const ListedMonitor& m : listed) {
            const PixelRect onScreen = m.area.intersection(screen);
            if (m.primary == primary && onScreen.width() > 0 && onScreen.height() > 0) {
                monitors.push_back(onScreen);
            }
        }
    }
    if (monitors.empty()) monitors.push_back(screen);
    return monitors;
}

Monitors::Monitors(Display* display) : display_(display) {
    int errorBase = 0, major = 0, minor = 0;
    if (XRRQueryExtension(display_, &eventBase_, &errorBase) != 0 &&
        XRRQueryVersion(display_, &major, &minor) != 0) {
        // XRRGetMonitors needs RandR 1.5; with an older one the list stays empty and the whole
        // screen stands in.
        monitorsListed_ = major > 1 || (major == 1 && minor >= 5);
        XRRSelectInput(
            display_, DefaultRootWindow(display_),
            RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
    }
    XSelectInput(display_, DefaultRootWindow(display_), StructureNotifyMask);
    read();
}

void Monitors::read() {
    std::vector<ListedMonitor> listed;
    if (monitorsListed_) {
        int count = 0;
        // True asks for active monitors only.
        XRRMonitorInfo* info = XRRGetMonitors(display_, DefaultRootWindow(display_), True, &count);
        for (int i = 0; i < count; ++i) {
            const XRRMonitorInfo& m = info[i];
            listed.push_back({{m.x, m.y, m.x + m.width, m.y + m.height}, m.primary != 0});
        }
        if (info != nullptr) XRRFreeMonitors(info);
    }
    monitors_ = arrangeMonitors(listed, screenOf(display_));
}

bool Monitors::changedBy(XEvent& event) {
    const bool rootConfigured =
        event.type == ConfigureNotify && event.xconfigure.window == DefaultRootWindow(display_);
    // The server assigns an extension's event codes at run time, so they count from eventBase_,
    // which stays 0 without RandR.
    const bool randr = eventBase_ != 0 && (event.type == eventBase_ + RRScreenChangeNotify ||
                                           event.type == eventBase_ + RRNotify);
    if (!rootConfigured && !randr) return false;
    // Xlib's idea of the screen's size follows only through this.
    XRRUpdateConfiguration(&event);
    // Must follow the update above, since screenOf takes the size from Xlib.
    read();
    return true;
}

}  // namespace tovik::x11
