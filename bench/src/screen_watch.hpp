// Watches the screen for the windows of the program under test: which clients are new since
// arm(), when their windows are mapped, and every rectangle drawn inside them (XDamage on the
// root reports drawing anywhere on the screen).
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <set>
#include <vector>

#include "rect.hpp"

namespace bench {

struct TrackedWindow {
    Window id = 0;
    bool mapped = false;
    Rect rect;  // root coordinates
};

// Drawing inside the program's mapped windows, from the moment it was last reset.
struct PaintLog {
    double firstMapMs = -1;    // the first time one of its windows was mapped
    double firstPaintMs = -1;  // the first drawing inside one of them (may be the server's
                               // filling of the background at the map)
    double lastPaintMs = -1;   // the last drawing inside one of them
    long long rectangles = 0;
    long long pixels = 0;
};

class ScreenWatch {
public:
    explicit ScreenWatch(Display* display);

    // Clients that own windows now are not under test; any client that creates a top-level
    // window from now on is.
    void arm();
    void handle(XEvent& event, double atMs);

    [[nodiscard]] const TrackedWindow* mainWindow() const;  // the largest mapped one
    [[nodiscard]] std::vector<XID> clientWindows() const;   // one window of each client
    [[nodiscard]] bool anyAlive() const { return !windows_.empty(); }
    PaintLog& paint() { return paint_; }

private:
    [[nodiscard]] XID clientOf(XID id) const { return id & ~resourceMask_; }
    void track(Window window);
    void refresh(TrackedWindow& window);

    Display* display_;
    Window root_;
    XID resourceMask_;
    int damageEventBase_ = 0;
    std::set<XID> knownClients_;
    std::set<XID> clientsUnderTest_;
    std::map<Window, TrackedWindow> windows_;
    PaintLog paint_;
};

}  // namespace bench
