/*
 * Follows the top-level windows of clients that appear after arm() and logs when they are mapped
 * and drawn in. The constructor selects the root's events, arm() notes which clients already
 * exist, and handle() then feeds both windows_ and paint_ from the event stream. Damage is matched
 * against the rectangles and mapped flags that refresh() last stored, so events have to be handled
 * in the order they arrive.
 */
#include "screen_watch.hpp"

#include <X11/extensions/Xdamage.h>

#include <stdexcept>

#include "client_ids.hpp"

namespace bench {

ScreenWatch::ScreenWatch(Display* display)
    : display_(display), root_(DefaultRootWindow(display)), resourceMask_(resourceMask(display)) {
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase_, &errorBase)) {
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    XSelectInput(display, root_, SubstructureNotifyMask);
    // Raw rectangles report drawing as it happens, with no accumulated damage region that would
    // have to be subtracted before the next report.
    XDamageCreate(display, root_, XDamageReportRawRectangles);
    XSync(display, False);
}

void ScreenWatch::arm() {
    windows_.clear();
    clientsUnderTest_.clear();
    knownClients_.clear();
    // The root's id yields the server's own client part, and resourceBase() stands for this
    // connection; neither may count as a program under test.
    knownClients_.insert(clientOf(root_));
    knownClients_.insert(resourceBase(display_));
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) knownClients_.insert(clientOf(children[i]));
        XFree(children);
    }
    paint_ = {};
}

void ScreenWatch::track(Window window) {
    auto [at, inserted] = windows_.try_emplace(window, TrackedWindow{window, false, {}});
    if (!inserted) return;
    // Select first, then read: a map or move between the two still arrives as an event, while the
    // opposite order could lose it.
    XSelectInput(display_, window, StructureNotifyMask);
    refresh(at->second);  // it may have been mapped before the selection took hold
}

void ScreenWatch::refresh(TrackedWindow& window) {
    XWindowAttributes attributes{};
    // A window that is already gone keeps its last rectangle and flag until its DestroyNotify
    // removes it.
    if (!XGetWindowAttributes(display_, window.id, &attributes)) return;
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display_, window.id, root_, 0, 0, &x, &y, &child);
    window.rect = {x, y, attributes.width, attributes.height};
    window.mapped = attributes.map_state == IsViewable;
}

void ScreenWatch::handle(XEvent& event, double atMs) {
    if (event.type == damageEventBase_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const Rect drawn{damage.area.x, damage.area.y, damage.area.width, damage.area.height};
        // A rectangle is credited to the first mapped window it overlaps, in id order, and the
        // break keeps it from being counted twice. Only the overlap adds pixels: a 100x50
        // rectangle lying half inside a window adds 2500.
        for (const auto& [id, window] : windows_) {
            const long long pixels = window.mapped ? window.rect.intersection(drawn).area() : 0;
            if (pixels == 0) continue;
            ++paint_.rectangles;
            paint_.pixels += pixels;
            if (paint_.firstPaintMs < 0) paint_.firstPaintMs = atMs;
            paint_.lastPaintMs = atMs;
            break;
        }
        return;
    }
    switch (event.type) {
        case CreateNotify: {
            const Window window = event.xcreatewindow.window;
            if (event.xcreatewindow.parent != root_) return;
            const XID client = clientOf(window);
            if (knownClients_.contains(client)) return;
            clientsUnderTest_.insert(client);
            track(window);
            return;
        }
        case DestroyNotify: windows_.erase(event.xdestroywindow.window); return;
        case MapNotify:
        case UnmapNotify:
        case ConfigureNotify:
        case ReparentNotify: {
            // xany.window is the window the event was selected on. The copy sent through the
            // root's selection therefore finds no entry here, and the one from track()'s own
            // selection does the work.
            const auto at = windows_.find(event.xany.window);
            if (at == windows_.end()) return;
            refresh(at->second);
            if (at->second.mapped && paint_.firstMapMs < 0) paint_.firstMapMs = atMs;
            return;
        }
        default: return;
    }
}

const TrackedWindow* ScreenWatch::mainWindow() const {
    const TrackedWindow* largest = nullptr;
    for (const auto& [id, window] : windows_) {
        // The strict comparison lets the lower id win when two areas are equal.
        if (window.mapped && (largest == nullptr || window.rect.area() > largest->rect.area())) {
            largest = &window;
        }
    }
    return largest;
}

std::vector<XID> ScreenWatch::clientWindows() const {
    std::vector<XID> oneEach;
    std::set<XID> seen;
    for (const auto& [id, window] : windows_) {
        // Ids that share a client part belong to one connection, so the lowest tracked id of each
        // client is the one returned.
        if (seen.insert(clientOf(id)).second) oneEach.push_back(id);
    }
    return oneEach;
}

}  // namespace bench
