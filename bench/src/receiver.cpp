/*
 * Opens a plain X window and turns the events passed to handle() into a list of key presses and
 * releases. The class reads no events itself: whoever runs the event loop on this display must
 * pass them on with the time of reading, and mapped(), keys() and typed() reflect only what has
 * been handled so far.
 */
#include "receiver.hpp"

#include <X11/Xutil.h>

namespace bench {

Receiver::Receiver(Display* display, const Rect& place) : display_(display), place_(place) {
    const int screen = DefaultScreen(display);
    window_ =
        XCreateSimpleWindow(display, RootWindow(display, screen), place.x, place.y,
                            static_cast<unsigned>(place.width), static_cast<unsigned>(place.height),
                            0, BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window_, "bench receiver");
    XSizeHints size{};
    // Marks place and size as chosen by the user, which window managers generally honour over
    // their own placement.
    size.flags = USPosition | USSize;
    size.x = place.x;
    size.y = place.y;
    size.width = place.width;
    size.height = place.height;
    XSetWMNormalHints(display, window_, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, window_, &hints);
    XSelectInput(display, window_, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(display, window_);
    XFlush(display);
}

// The window must be viewable by then, or the server answers with a BadMatch error; mapped() tells
// when its MapNotify has been handled.
void Receiver::requestFocus() {
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XFlush(display_);
}

bool Receiver::hasFocus() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus == window_;
}

void Receiver::handle(XEvent& event, double atMs) {
    switch (event.type) {
        case MapNotify: mapped_ = true; return;
        case MappingNotify:
            // The keypad binds keycodes of its own; look them up afresh.
            XRefreshKeyboardMapping(&event.xmapping);
            return;
        case KeyPress:
        case KeyRelease: {
            ReceivedKey key{event.type == KeyPress, {}, atMs};
            if (key.press) {
                char text[16] = {};
                KeySym sym = NoSymbol;
                const int n = XLookupString(&event.xkey, text, sizeof text, &sym, nullptr);
                // XLookupString doesn't end the text with a null, so its length comes from the
                // returned count, which is 0 for keys such as Shift.
                key.text.assign(text, static_cast<std::size_t>(n > 0 ? n : 0));
            }
            keys_.push_back(std::move(key));
            return;
        }
        default: return;
    }
}

std::string Receiver::typed() const {
    std::string text;
    for (const auto& key : keys_) text += key.text;
    return text;
}

}  // namespace bench
