// Whether the application holding the keyboard focus has read every event sent to it so far,
// asked the way window managers ask whether a client still answers: a _NET_WM_PING sent to
// its top-level window lands in its event queue behind those events, and it answers, to the
// root window, from its event loop, so only after it has taken every event before the ping.
// An application that takes no pings (none listed in WM_PROTOCOLS) cannot tell.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

namespace tovik::x11 {

class ReadReceipt {
public:
    // Asks the server nothing yet: a receipt is rarely wanted, and the program's start should
    // not wait for its names.
    explicit ReadReceipt(Display* display) : display_(display) {}

    // True once the focused application has answered a ping sent after every event sent so
    // far; false where nothing has the focus, it takes no pings, or no answer came within
    // patience.
    [[nodiscard]] bool everythingRead(std::chrono::milliseconds patience);

private:
    [[nodiscard]] Window pingedWindow() const;  // the focus's top level that takes pings

    Display* display_;
    Atom protocols_ = None;  // both named at the first receipt
    Atom ping_ = None;
    long serial_ = 0;
};

}  // namespace tovik::x11
