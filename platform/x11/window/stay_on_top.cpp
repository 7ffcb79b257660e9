#include "platform/x11/window/stay_on_top.hpp"

#include <X11/Xatom.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/x11/error_trap.hpp"
#include "platform/x11/window_property.hpp"

namespace tovik::x11 {
namespace {

std::vector<Window> childrenOf(Display* display, Window window, Window* parent) {
    Window root = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> list;
    if (XQueryTree(display, window, &root, parent, &children, &count) != 0 && children != nullptr) {
        list.assign(children, children + count);
    }
    if (children != nullptr) XFree(children);
    return list;
}

// The child of the root that holds the window: its frame when a window manager reparented it.
Window topLevelOf(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    while (true) {
        Window parent = None;
        childrenOf(display, window, &parent);
        if (parent == None || parent == root) return window;
        window = parent;
    }
}

// The window the window manager manages in a child of the root (the one with WM_STATE: the
// child itself, or the client inside its frame), if any.
std::optional<Window> managedWindowIn(Display* display, const Atoms& atoms, Window window) {
    constexpr int kFrameDepth = 3;  // frames nest the client a level or two deep
    std::vector<Window> level{window};
    for (int depth = 0; depth <= kFrameDepth && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (const Window w : level) {
            if (hasProperty(display, w, atoms.wmState)) return w;
            Window parent = None;
            const std::vector<Window> children = childrenOf(display, w, &parent);
            next.insert(next.end(), children.begin(), children.end());
        }
        level = std::move(next);
    }
    return std::nullopt;
}

bool keptAbove(Display* display, const Atoms& atoms, Window window) {
    const std::vector<unsigned long> states = readLongs(display, window, atoms.netWmState, XA_ATOM);
    return std::ranges::find(states, atoms.netWmStateAbove) != states.end();
}

std::optional<XWindowAttributes> attributesOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
    return attributes;
}

bool overlap(const XWindowAttributes& a, const XWindowAttributes& b) {
    const auto right = [](const XWindowAttributes& w) {
        return w.x + w.width + 2 * w.border_width;
    };
    const auto bottom = [](const XWindowAttributes& w) {
        return w.y + w.height + 2 * w.border_width;
    };
    return a.x < right(b) && b.x < right(a) && a.y < bottom(b) && b.y < bottom(a);
}

}  // namespace

void raiseOverNormalWindows(Display* display, const Atoms& atoms, Window window) {
    const ErrorTrap trap(display);
    const Window ours = topLevelOf(display, window);
    const auto ourPlace = attributesOf(display, ours);
    if (!ourPlace) return;
    Window parent = None;
    const std::vector<Window> stack = childrenOf(display, DefaultRootWindow(display), &parent);
    bool aboveUs = false;  // the list runs from the bottom of the stack to its top
    for (const Window other : stack) {
        if (other == ours) {
            aboveUs = true;
            continue;
        }
        if (!aboveUs) continue;
        const auto place = attributesOf(display, other);
        if (!place || place->map_state != IsViewable || !overlap(*ourPlace, *place)) continue;
        // Without a window manager nothing has WM_STATE, and every window that is not
        // override-redirect is an application's.
        const auto managed = managedWindowIn(display, atoms, other);
        const Window application = managed ? *managed : place->override_redirect ? None : other;
        if (application == None || keptAbove(display, atoms, application)) continue;
        XRaiseWindow(display, ours);
        return;
    }
}

}  // namespace tovik::x11
