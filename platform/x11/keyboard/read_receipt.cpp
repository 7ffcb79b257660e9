#include "platform/x11/keyboard/read_receipt.hpp"

#include <X11/Xutil.h>
#include <poll.h>

#include "platform/x11/error_trap.hpp"

namespace tovik::x11 {
namespace {

struct Pong {
    Atom protocols;
    Atom ping;
    long serial;
    Window window;
};

// Xlib's predicate type takes the data as a plain pointer.
Bool isPong(Display* /*display*/, XEvent* event,
            XPointer data) {  // NOLINT(readability-non-const-parameter)
    const auto& pong = *reinterpret_cast<const Pong*>(data);
    const XClientMessageEvent& message = event->xclient;
    return event->type == ClientMessage && message.message_type == pong.protocols &&
           message.format == 32 && static_cast<Atom>(message.data.l[0]) == pong.ping &&
           message.data.l[1] == pong.serial &&
           static_cast<Window>(message.data.l[2]) == pong.window;
}

bool takesPings(Display* display, Window window, Atom ping) {
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display, window, &protocols, &count) != 0) {
        for (int i = 0; i < count; ++i) found = found || protocols[i] == ping;
        XFree(protocols);
    }
    return found;
}

// What SubstructureNotify on the root brings: another top-level window's changes.
Bool isTopLevelChange(Display* display, XEvent* event, XPointer /*data*/) {
    switch (event->type) {
        case CreateNotify:
        case DestroyNotify:
        case UnmapNotify:
        case MapNotify:
        case ReparentNotify:
        case ConfigureNotify:
        case GravityNotify:
        case CirculateNotify:
            // Each of these events names the window it is reported on, then the one it is about.
            return static_cast<Bool>(event->xany.window == DefaultRootWindow(display) &&
                                     event->xmap.window != DefaultRootWindow(display));
        default: return False;
    }
}

// The root's events that this connection selects, with SubstructureNotify added for as long
// as it lives: the answers come to the root window with that mask. The other windows' changes
// it brought meanwhile are dropped, so that the rest of the program never sees them (its
// window takes a MapNotify for its own).
class RootSelection {
public:
    explicit RootSelection(Display* display)
        : display_(display), root_(DefaultRootWindow(display)) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, root_, &attributes);
        before_ = attributes.your_event_mask;
        XSelectInput(display, root_, before_ | SubstructureNotifyMask);
    }
    ~RootSelection() {
        XSelectInput(display_, root_, before_);
        if ((before_ & SubstructureNotifyMask) != 0) return;
        XSync(display_, False);
        XEvent change{};
        while (XCheckIfEvent(display_, &change, isTopLevelChange, nullptr) != 0) {
        }
    }
    RootSelection(const RootSelection&) = delete;
    RootSelection& operator=(const RootSelection&) = delete;

private:
    Display* display_;
    Window root_;
    long before_ = 0;
};

}  // namespace

Window ReadReceipt::pingedWindow() const {
    Window window = None;
    int revert = 0;
    XGetInputFocus(display_, &window, &revert);
    const ErrorTrap trap(display_);  // the window may go meanwhile
    while (window != None && window != PointerRoot && window != DefaultRootWindow(display_)) {
        if (takesPings(display_, window, ping_)) return window;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0) return None;
        if (children != nullptr) XFree(children);
        window = parent;
    }
    return None;
}

bool ReadReceipt::everythingRead(std::chrono::milliseconds patience) {
    if (ping_ == None) {
        protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        ping_ = XInternAtom(display_, "_NET_WM_PING", False);
    }
    const Window window = pingedWindow();
    if (window == None) return false;
    const RootSelection selection(display_);
    Pong pong{protocols_, ping_, ++serial_, window};
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = protocols_;
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(ping_);
    ping.xclient.data.l[1] = pong.serial;
    ping.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display_, window, False, NoEventMask, &ping);
    XFlush(display_);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    XEvent answer{};
    while (XCheckIfEvent(display_, &answer, isPong, reinterpret_cast<XPointer>(&pong)) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
    }
    return true;
}

}  // namespace tovik::x11
